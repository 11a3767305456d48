// Reference-serializer side of the interchange test: record classes of the same
// shape as the game's, in an assembly named Driftjump.Progress 0.0.0.0.
//   write DIR   writes every sample record to DIR/<case>.dat
//   show FILE   reads one stream and prints its fields as name=value lines
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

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

[Serializable]
public class DataVersion {
    public int major = 1;
    public int minor = 0;
}

public static class Program {
    static void Write(string path, object o) {
        using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, o);
    }

    static string Text(string s) { return s ?? ""; }

    static string Join(List<string> l) {
        var parts = new List<string>();
        foreach (var s in l) parts.Add(Text(s));
        return string.Join(",", parts);
    }

    static string Bool(bool b) { return b ? "true" : "false"; }

    // Same lines as the C++ side prints for a progress record.
    static void Show(GameProgressData p) {
        var sb = new StringBuilder();
        sb.Append("saveTime=").Append(p.saveTime.Ticks).Append(" kind=").Append((int)p.saveTime.Kind)
            .Append(" (").Append(p.saveTime.ToString("yyyy-MM-dd HH:mm:ss.fffffff", CultureInfo.InvariantCulture))
            .Append(")\n");
        sb.Append("currentStars=").Append(p.currentStars).Append('\n');
        sb.Append("topScore=").Append(p.topScore).Append('\n');
        sb.Append("lastScore=").Append(p.lastScore).Append('\n');
        sb.Append("unlockedCharacters=").Append(Join(p.unlockedCharacters)).Append('\n');
        sb.Append("currentCharacter=").Append(Text(p.currentCharacter)).Append('\n');
        sb.Append("unlockedLevels=").Append(Join(p.unlockedLevels)).Append('\n');
        sb.Append("currentLevel=").Append(Text(p.currentLevel)).Append('\n');
        sb.Append("isSoundOn=").Append(Bool(p.isSoundOn)).Append('\n');
        sb.Append("isTutorialTapShown=").Append(Bool(p.isTutorialTapShown)).Append('\n');
        sb.Append("rateMeCount=").Append(p.rateMeCount).Append('\n');
        var stdout = Console.OpenStandardOutput();
        var bytes = new UTF8Encoding(false).GetBytes(sb.ToString());
        stdout.Write(bytes, 0, bytes.Length);
        stdout.Flush();
    }

    static void WriteAll(string dir) {
        Write(Path.Combine(dir, "defaults.dat"), GameProgressData.Defaults());
        Write(Path.Combine(dir, "dataversion.dat"), new DataVersion());

        // Several names, extreme numbers, both flags off, a local time stamp.
        var many = GameProgressData.Defaults();
        many.saveTime = new DateTime(638700000001234567L, DateTimeKind.Local);
        many.currentStars = int.MinValue;
        many.topScore = int.MaxValue;
        many.lastScore = -1;
        many.unlockedCharacters = new List<string> { "Character_1", "Character_3", "Character_2",
                                                     "Character_5", "Character_4" };
        many.currentCharacter = "Character_2";
        many.unlockedLevels = new List<string>();
        for (int i = 1; i <= 9; ++i) many.unlockedLevels.Add("Level_" + i);
        many.currentLevel = "Character_3";  // also an entry of the other list: one shared object
        many.isSoundOn = false;
        many.isTutorialTapShown = false;
        many.rateMeCount = 5;
        Write(Path.Combine(dir, "many.dat"), many);

        // Null strings and empty lists.
        var nulls = GameProgressData.Defaults();
        nulls.saveTime = new DateTime(1L, DateTimeKind.Utc);
        nulls.currentCharacter = null;
        nulls.currentLevel = null;
        nulls.unlockedCharacters = new List<string>();
        nulls.unlockedLevels = new List<string>();
        Write(Path.Combine(dir, "nulls.dat"), nulls);

        // Names beyond ASCII, four items filling the first capacity exactly.
        var unicode = GameProgressData.Defaults();
        unicode.saveTime = DateTime.MaxValue;
        unicode.unlockedCharacters = new List<string> { "Character_1", "Caf\u00e9_\u00e9", "\u041f\u0435\u0440\u0441_2",
                                                        "Rocket_\U0001F680" };
        unicode.currentCharacter = "Rocket_\U0001F680";
        unicode.unlockedLevels = new List<string> { "Level_1", "\u30ec\u30d9\u30eb_3", "" };
        unicode.currentLevel = "";
        Write(Path.Combine(dir, "unicode.dat"), unicode);

        // A list grown past its needs and shrunk again, and strings that are equal but not
        // one object: the reader must take _size entries and not care about sharing.
        var capacity = GameProgressData.Defaults();
        capacity.unlockedCharacters = new List<string>(10) { "Character_1", "Character_2", "Character_3" };
        capacity.unlockedCharacters.RemoveAt(1);
        capacity.currentCharacter = new string("Character_3".ToCharArray());
        capacity.unlockedLevels = new List<string> { "Level_1", "Level_2", "Level_3", "Level_4", "Level_5" };
        capacity.unlockedLevels.RemoveRange(2, 3);
        capacity.currentLevel = new string("Level_2".ToCharArray());
        Write(Path.Combine(dir, "capacity.dat"), capacity);
    }

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            WriteAll(args[1]);
            return 0;
        }
        if (args.Length == 2 && args[0] == "show") {
            object o;
            using (var f = File.OpenRead(args[1])) o = new BinaryFormatter().Deserialize(f);
            var p = o as GameProgressData;
            var v = o as DataVersion;
            if (p != null) {
                Show(p);
            } else if (v != null) {
                Console.Out.Write("major=" + v.major + "\nminor=" + v.minor + "\n");
            } else {
                Console.Error.WriteLine("not a progress record: " + o.GetType().FullName);
                return 1;
            }
            return 0;
        }
        Console.Error.WriteLine("usage: Driftjump.Progress.exe write DIR | show FILE");
        return 2;
    }
}
