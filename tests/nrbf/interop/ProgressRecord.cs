// The progress record as the reference serializer knows it, of the same shape
// as the game's, in an assembly named Driftjump.Progress 0.0.0.0: shared by the
// interchange test and the save-file benchmark.
using System;
using System.Collections.Generic;
using System.Reflection;

[assembly: AssemblyVersion("0.0.0.0")]

[Serializable]
public class GameProgressData {
    public DateTime saveTime;
    public int currentStars;
    public int topScore;
    public int lastScore;
    public List<string> unlockedCharacters;
    public string currentCharacter;
    public List<string> unlockedLevels;
    public string currentLevel;
    public bool isSoundOn;
    public bool isTutorialTapShown;
    public int rateMeCount;

    public static GameProgressData Defaults() {
        var p = new GameProgressData();
        p.saveTime = DateTime.MinValue;
        p.currentStars = 40;
        p.topScore = 0;
        p.lastScore = 0;
        p.unlockedCharacters = new List<string> { "Character_1" };
        p.currentCharacter = "Character_1";
        p.unlockedLevels = new List<string> { "Level_1" };
        p.currentLevel = "Level_1";
        p.isSoundOn = true;
        p.isTutorialTapShown = true;
        p.rateMeCount = 0;
        return p;
    }
}
