// Reference-serializer side of the interchange test: record classes of the same
// shape as the game's, in an assembly named Driftjump.Progress 0.0.0.0.
//   write DIR      writes every sample record to DIR/<case>.dat
//   show FILE      reads one stream and prints its fields as name=value lines
//   unusual DIR    writes streams unlike the ones our writer makes to DIR/<case>.dat:
//                  with other formatter settings, patched, or built byte by byte;
//                  those named refused-<case>.dat are streams this serializer refuses
//   dump FILE...   reads each stream and prints "== FILE", then its fields with strings
//                  quoted and nulls as null, or "refused: " and the exception
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class DataVersion {
    public int major = 1;
    public int minor = 0;
}

// Hand-assembled streams, spelled out record by record as the C++ tests'
// StreamBuilder does.
public class StreamBytes {
    public const string LibraryName = "Driftjump.Progress, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    public const string ListType = "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, " +
                                   "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    readonly List<byte> bytes = new List<byte>();

    public StreamBytes U8(int v) { bytes.Add((byte)v); return this; }
    public StreamBytes Raw(params byte[] v) { bytes.AddRange(v); return this; }
    public StreamBytes I32(int v) { for (int k = 0; k < 4; ++k) U8(v >> (8 * k)); return this; }
    public StreamBytes U64(ulong v) { for (int k = 0; k < 8; ++k) U8((int)(v >> (8 * k))); return this; }
    public StreamBytes Lps(string text) { return Lps(new UTF8Encoding(false).GetBytes(text)); }
    // Any bytes, valid UTF-8 or not.
    public StreamBytes Lps(byte[] text) {
        int n = text.Length;
        do {
            U8((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
            n >>= 7;
        } while (n != 0);
        return Raw(text);
    }

    public StreamBytes Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    public StreamBytes Library(int id, string name) { return U8(12).I32(id).Lps(name); }
    public StreamBytes End() { return U8(11); }
    public StreamBytes Str(int id, string text) { return U8(6).I32(id).Lps(text); }
    public StreamBytes Str(int id, byte[] text) { return U8(6).I32(id).Lps(text); }
    public StreamBytes Ref(int id) { return U8(9).I32(id); }
    public StreamBytes Null() { return U8(10); }
    public StreamBytes Nulls256(int n) { return U8(13).U8(n); }
    public StreamBytes Nulls(int n) { return U8(14).I32(n); }
    public StreamBytes Array(int id, int length) { return U8(17).I32(id).I32(length); }
    public StreamBytes ClassWithId(int id, int metadataId) { return U8(1).I32(id).I32(metadataId); }
    public StreamBytes Typed(int primitiveType) { return U8(8).U8(primitiveType); }
    public StreamBytes PrimitiveArray(int id, int length, int primitiveType) {
        return U8(15).I32(id).I32(length).U8(primitiveType);
    }
    public StreamBytes ObjectArray(int id, int length) { return U8(16).I32(id).I32(length); }
    public StreamBytes BinaryArray(int id, int kind, int[] lengths, int[] lowerBounds, int entryType, int extra) {
        U8(7).I32(id).U8(kind).I32(lengths.Length);
        foreach (int n in lengths) I32(n);
        foreach (int n in lowerBounds) I32(n);
        U8(entryType);
        if (entryType == 0 || entryType == 7) U8(extra);
        return this;
    }

    // ClassWithMembersAndTypes (library given) or SystemClassWithMembersAndTypes
    // (library 0), up to the member values.
    public StreamBytes Class(int id, string name, Member[] members, int library) {
        U8(library != 0 ? 5 : 4).I32(id).Lps(name).I32(members.Length);
        foreach (var m in members) Lps(m.Name);
        foreach (var m in members) U8(m.Type);
        foreach (var m in members) {
            if (m.Type == 0 || m.Type == 7) U8(m.Extra);
            if (m.Type == 3) Lps(m.ClassName);
            if (m.Type == 4) Lps(m.ClassName).I32(m.Extra);
        }
        if (library != 0) I32(library);
        return this;
    }
    // ClassWithMembers or SystemClassWithMembers: names without types.
    public StreamBytes Untyped(int id, string name, string[] members, int library) {
        U8(library != 0 ? 3 : 2).I32(id).Lps(name).I32(members.Length);
        foreach (var m in members) Lps(m);
        if (library != 0) I32(library);
        return this;
    }
    public StreamBytes ListRecord(int id) {
        return Class(id, ListType, new[] { new Member("_items", 6), new Member("_size", 0, 8),
                                           new Member("_version", 0, 8) }, 0);
    }

    public byte[] ToArray() { return bytes.ToArray(); }
}

// One member of a class record: binary type, primitive type (0 and 7) or
// library id (4), class name (3 and 4).
public class Member {
    public string Name;
    public int Type;
    public int Extra;
    public string ClassName;
    public Member(string name, int type, int extra = 0, string className = null) {
        Name = name;
        Type = type;
        Extra = extra;
        ClassName = className;
    }

    public static Member[] ProgressMembers() {
        return new[] { new Member("saveTime", 0, 13), new Member("currentStars", 0, 8), new Member("topScore", 0, 8),
                       new Member("lastScore", 0, 8), new Member("unlockedCharacters", 3, 0, StreamBytes.ListType),
                       new Member("currentCharacter", 1), new Member("unlockedLevels", 3, 0, StreamBytes.ListType),
                       new Member("currentLevel", 1), new Member("isSoundOn", 0, 1),
                       new Member("isTutorialTapShown", 0, 1), new Member("rateMeCount", 0, 8) };
    }

    // The progress members, those named in `changed` replaced.
    public static Member[] ProgressMembersWith(params Member[] changed) {
        var members = ProgressMembers();
        for (int i = 0; i < members.Length; ++i)
            foreach (var c in changed)
                if (c.Name == members[i].Name) members[i] = c;
        return members;
    }
}

public static class Program {
    static void Write(string path, object o, FormatterTypeStyle style = FormatterTypeStyle.TypesAlways) {
        var formatter = new BinaryFormatter();
        formatter.TypeFormat = style;
        using (var f = File.Create(path)) formatter.Serialize(f, o);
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

        Write(Path.Combine(dir, "null-entries.dat"), NullEntries());
    }

    // Null entries inside the lists' sizes, before and after names.
    static GameProgressData NullEntries() {
        var p = GameProgressData.Defaults();
        p.unlockedCharacters = new List<string> { null, "Character_1", null, null, "Character_2" };
        p.unlockedLevels = new List<string> { "Level_1", null };
        p.currentLevel = null;
        return p;
    }

    static byte[] Serialized(object o, FormatterTypeStyle style = FormatterTypeStyle.TypesAlways) {
        var formatter = new BinaryFormatter();
        formatter.TypeFormat = style;
        using (var m = new MemoryStream()) {
            formatter.Serialize(m, o);
            return m.ToArray();
        }
    }

    static int IndexOf(byte[] bytes, byte[] part) {
        for (int i = 0; i + part.Length <= bytes.Length; ++i) {
            int k = 0;
            while (k < part.Length && bytes[i + k] == part[k]) ++k;
            if (k == part.Length) return i;
        }
        throw new InvalidOperationException("pattern not in the stream");
    }

    static byte[] Utf8(string s) { return new UTF8Encoding(false).GetBytes(s); }
    static byte[] Concat(params byte[][] parts) {
        var all = new List<byte>();
        foreach (var p in parts) all.AddRange(p);
        return all.ToArray();
    }

    delegate void Values(StreamBytes s);

    // A progress stream whose root has `members`, their values written by
    // `values`. Lists 3 and 5, holding "A" and "L", follow at the top level.
    static byte[] ProgressWith(Member[] members, Values values) {
        var s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", members, 2);
        values(s);
        s.ListRecord(3).Ref(7).I32(1).I32(1);
        s.ClassWithId(5, 3).Ref(8).I32(1).I32(1);
        s.Array(7, 1).Str(4, "A");
        s.Array(8, 1).Str(6, "L");
        return s.End().ToArray();
    }

    // The standard values of the progress members in ProgressWith, name by name.
    static void StandardValues(StreamBytes s) {
        s.U64(0).I32(40).I32(0).I32(0).Ref(3).Ref(4).Ref(5).Ref(6).U8(1).U8(1).I32(0);
    }

    static string[] ProgressNames() {
        var names = new List<string>();
        foreach (var m in Member.ProgressMembers()) names.Add(m.Name);
        return names.ToArray();
    }

    static void WriteUnusual(string dir) {
        var cases = new Dictionary<string, byte[]>();

        // The reference serializer's other type formats: classes without
        // member types, and every string inline with id -1.
        var many = NullEntries();
        many.currentCharacter = "Character_2";
        many.unlockedLevels.Add("Character_2");
        cases["types-when-needed"] = Serialized(many, FormatterTypeStyle.TypesWhenNeeded);
        cases["xsd-string"] = Serialized(many, FormatterTypeStyle.XsdString);
        cases["dataversion-types-when-needed"] = Serialized(new DataVersion(), FormatterTypeStyle.TypesWhenNeeded);

        // Patched: a Boolean byte of 2, found before the rateMeCount marker;
        // the header's record byte.
        var flags = GameProgressData.Defaults();
        flags.isSoundOn = false;
        flags.isTutorialTapShown = false;
        flags.rateMeCount = 0x5A5A5A5A;
        var patched = Serialized(flags);
        patched[IndexOf(patched, new byte[] { 0x5A, 0x5A, 0x5A, 0x5A }) - 2] = 2;
        cases["boolean-byte-2"] = patched;
        patched = Serialized(GameProgressData.Defaults());
        patched[0] = 0x63;
        cases["header-record-byte"] = patched;

        // A UTF-8 sequence split between two strings, and one left unfinished
        // by the last string of the stream.
        var s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", Member.ProgressMembers(), 2).U64(0).I32(40).I32(0).I32(0);
        s.Ref(3).Str(4, Concat(Utf8("ok"), new byte[] { 0xE2, 0x82 })).Ref(5).Str(6, Concat(new byte[] { 0xAC }, Utf8("_1")));
        s.U8(1).U8(1).I32(0);
        s.ListRecord(3).Ref(7).I32(1).I32(1).ClassWithId(5, 3).Ref(8).I32(1).I32(1);
        s.Array(7, 1).Ref(4).Array(8, 2).Ref(6).Str(9, Concat(Utf8("L"), new byte[] { 0xF0, 0x9F, 0x9A }));
        cases["utf8-split"] = s.End().ToArray();
        // ... and between a string and a Char member, here a second rateMeCount.
        var withChar = new List<Member>(Member.ProgressMembers());
        withChar.Add(new Member("rateMeCount", 0, 3));
        cases["utf8-split-before-a-char"] = ProgressWith(withChar.ToArray(), v => {
            v.U64(0).I32(40).I32(0).I32(0).Ref(3).Ref(4).Ref(5);
            v.Str(9, Concat(Utf8("L"), new byte[] { 0xE2, 0x82 })).U8(1).U8(1).I32(0).Raw(0xAC);
        });

        // A length prefix of five bytes, of whose last byte the high bits
        // count for nothing; null runs of no entries; a library given twice;
        // a MemberPrimitiveTyped at the top level.
        cases["length-prefix-and-null-runs"] = ProgressWith(Member.ProgressMembers(), v => {
            v.U64(0).I32(40).I32(0).I32(0).Ref(3);
            v.U8(6).I32(9).Raw(0x81, 0x80, 0x80, 0x80, 0x70).Raw((byte)'Z');
            v.Ref(5).Library(2, "Again").Ref(6).U8(1).U8(1).I32(0);
            v.Typed(8).I32(5).ObjectArray(30, 2).Nulls256(0).Nulls(0).Null().Nulls(1);
        });

        // Ids: strings of id 0, negative ids naming the positive ones, a
        // string given again under a negative id, ids apart after -1.
        s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", Member.ProgressMembers(), 2).U64(0).I32(40).I32(0).I32(0);
        s.Ref(-3).Str(4, "A").Ref(-5).Str(-4, "B").U8(1).U8(1).I32(0);
        s.ListRecord(-3).Ref(7).I32(3).I32(1).ClassWithId(5, -3).Ref(-8).I32(2).I32(1);
        s.Array(7, 3).Ref(-4).Str(-9, "C").Str(0, "Z");
        s.Array(8, 2).Str(9, "D").Ref(-9);
        cases["negative-and-zero-ids"] = s.End().ToArray();
        s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", Member.ProgressMembers(), 2).U64(0).I32(40).I32(0).I32(0);
        s.Ref(3).Str(-1, "x").Ref(5).Str(4, "A").U8(1).U8(1).I32(0);
        s.ListRecord(3).Ref(7).I32(1).I32(1).ClassWithId(5, 3).Ref(8).I32(1).I32(1);
        s.Array(7, 2).Str(-4, "B").Ref(-4).Array(8, 1).Ref(4);
        cases["ids-apart-after-minus-one"] = s.End().ToArray();
        // Strings inside objects and arrays given again under their id,
        // replacing strings and unreferenced objects.
        s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", Member.ProgressMembers(), 2).U64(0).I32(40).I32(0).I32(0);
        s.Ref(3).Ref(4).Ref(5).Str(9, "a").U8(1).U8(1).I32(0);
        s.ListRecord(3).Ref(7).I32(3).I32(1).ClassWithId(5, 3).Ref(8).I32(1).I32(1);
        s.Array(7, 3).Str(4, "A").Ref(9).Str(4, "B").Array(8, 1).Str(9, "b");
        s.Class(20, "Box", new[] { new Member("first", 1), new Member("second", 1) }, 2).Ref(21).Str(21, "c");
        s.Class(22, "Box", new Member[0], 2).Class(23, "Box", new[] { new Member("name", 1) }, 2).Str(22, "d");
        cases["strings-given-again"] = s.End().ToArray();

        // Fields: members missing, given twice, of other member types, of
        // other primitive types, nulls into numbers, members of no field.
        var some = new List<Member>(Member.ProgressMembers());
        some.RemoveAll(m => m.Name == "saveTime" || m.Name == "currentLevel" || m.Name == "isSoundOn" ||
                            m.Name == "rateMeCount");
        cases["missing-members"] = ProgressWith(some.ToArray(), v => {
            v.I32(40).I32(1).I32(2).Ref(3).Ref(4).Ref(5).U8(1);
        });
        cases["other-primitive-types"] = ProgressWith(
            Member.ProgressMembersWith(new Member("saveTime", 0, 9), new Member("currentStars", 0, 7),
                                       new Member("topScore", 0, 6), new Member("lastScore", 0, 3),
                                       new Member("isSoundOn", 0, 8), new Member("isTutorialTapShown", 0, 7),
                                       new Member("rateMeCount", 0, 16)),
            v => {
                v.U64(3UL << 62 | 77).Raw(0xFB, 0xFF).U64(0x3FF199999999999AUL).Raw(0xC3, 0xA9);
                v.Ref(3).Ref(4).Ref(5).Ref(6);
                v.I32(256).Raw(0x02, 0x00).U64(0xFFFFFFFFFFFFFFF0UL);
            });
        var declared = new List<Member>(Member.ProgressMembersWith(
            new Member("unlockedCharacters", 1), new Member("currentCharacter", 3, 0, "System.String"),
            new Member("unlockedLevels", 6), new Member("currentLevel", 2)));
        declared.Add(new Member("currentStars", 0, 8));
        declared.Add(new Member("topScore", 2));
        declared.Add(new Member("dangling", 1));
        declared.Add(new Member("wrongKind", 6));
        declared.Add(new Member("nested", 4, 77, "Inner"));
        cases["member-types-and-extra-members"] = ProgressWith(declared.ToArray(), v => {
            v.U64(0).I32(40).I32(5).I32(0).Ref(3).Ref(4).Ref(5).Ref(6).U8(1).U8(1).I32(0);
            v.I32(7).Null().Ref(99).Ref(1).Null();
        });

        // Record kinds our writer does not use: classes without member types,
        // names in another order; _items as BinaryArray records;
        // MemberPrimitiveTyped values; arrays of every kind.
        var names = ProgressNames();
        names[1] = "topScore";
        names[2] = "currentStars";
        s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Untyped(1, "GameProgressData", names, 2).U64(0).I32(40).I32(7).I32(0);
        s.Ref(3).Str(4, "A").Ref(5).Str(6, "L").U8(1).U8(1).I32(0);
        s.Untyped(3, StreamBytes.ListType, new[] { "_items", "_size", "_version" }, 0).Ref(7).I32(1).I32(1);
        s.ClassWithId(5, 3).Ref(8).I32(1).I32(1);
        s.BinaryArray(7, 0, new[] { 2 }, new int[0], 1, 0).Ref(4).Typed(8).I32(5);
        s.BinaryArray(8, 3, new[] { 1 }, new[] { 0 }, 1, 0).Ref(6);
        cases["untyped-classes-and-binary-arrays"] = s.End().ToArray();
        s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", Member.ProgressMembers(), 2).U64(0).I32(40).I32(0).I32(0);
        s.Ref(3).Str(4, "A").Ref(5).Str(6, "L").U8(1).U8(1).I32(0);
        s.ListRecord(3).Ref(7).I32(2).I32(1).ClassWithId(5, 3).Ref(8).I32(3).I32(1);
        s.ObjectArray(7, 3).Ref(4).Null().Typed(8).I32(5);
        s.BinaryArray(8, 2, new[] { 2, 2 }, new int[0], 1, 0).Ref(6).Str(9, "M").Null().Str(10, "N");
        cases["object-and-two-dimensional-arrays-as-items"] = s.End().ToArray();
        s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", Member.ProgressMembers(), 2).U64(0).I32(40).I32(0).I32(0);
        s.Ref(3).Str(4, "A").Ref(5).Str(6, "L").U8(1).U8(1).I32(0);
        s.ListRecord(3).Ref(7).I32(2).I32(1).ClassWithId(5, 3).Ref(8).I32(1).I32(1);
        s.BinaryArray(7, 3, new[] { 3 }, new[] { 1 }, 2, 0).Ref(4).Null().Typed(8).I32(5);
        s.BinaryArray(8, 0, new[] { 1 }, new int[0], 2, 0).Ref(6);
        cases["arrays-with-a-lower-bound-as-items"] = s.End().ToArray();
        // Arrays inline in a list and in an array: read, and referred to, but
        // the member or entry they stand in stays null.
        s = new StreamBytes().Header().Library(2, StreamBytes.LibraryName);
        s.Class(1, "GameProgressData", Member.ProgressMembers(), 2).U64(0).I32(40).I32(0).I32(0);
        s.Ref(3).Str(4, "A").Ref(5).Str(6, "L").U8(1).U8(1).I32(0);
        s.ListRecord(3).Ref(7).I32(2).I32(1).ListRecord(5).Array(8, 1).Ref(6).I32(0).I32(1);
        s.Array(7, 2).Ref(4).Array(9, 1).Ref(4);
        s.ListRecord(10).Ref(8).I32(1).I32(1);
        cases["inline-arrays"] = s.End().ToArray();
        cases["member-primitive-typed"] = ProgressWith(
            Member.ProgressMembersWith(new Member("currentStars", 2), new Member("isSoundOn", 2),
                                       new Member("rateMeCount", 2)),
            v => {
                v.U64(0).Typed(8).I32(41).I32(0).I32(0).Ref(3).Ref(4).Ref(5).Ref(6);
                v.Typed(1).U8(2).U8(1).Typed(16).U64(5);
                v.Typed(6).U64(0);
            });
        var extra = new List<Member>(Member.ProgressMembers());
        foreach (var n in new[] { "ints", "objects", "grid", "jagged", "chars", "decimals" }) extra.Add(new Member(n, 2));
        cases["arrays-of-every-kind"] = ProgressWith(extra.ToArray(), v => {
            StandardValues(v);
            v.PrimitiveArray(30, 3, 8).I32(1).I32(2).I32(3);
            v.ObjectArray(31, 4).Str(32, "x").Typed(8).I32(5);
            v.Class(33, "DataVersion", new[] { new Member("major", 0, 8) }, 2).I32(1).Nulls256(1);
            v.BinaryArray(34, 2, new[] { 2, 3 }, new int[0], 0, 8);
            for (int i = 0; i < 6; ++i) v.I32(i);
            v.BinaryArray(35, 1, new[] { 2 }, new int[0], 7, 8).PrimitiveArray(36, 1, 8).I32(5).Null();
            v.PrimitiveArray(37, 2, 3).Raw(0xC3, 0xA9, (byte)'x');
            v.PrimitiveArray(38, 1, 5).Lps("1.5");
        });

        // Streams this serializer refuses, and we with it.
        cases["refused-invalid-utf8"] = ProgressWith(Member.ProgressMembers(), v => {
            v.U64(0).I32(40).I32(0).I32(0).Ref(3).Str(9, new byte[] { 0x41, 0xC3, 0x28 }).Ref(5).Ref(6).U8(1).U8(1).I32(0);
        });
        cases["refused-utf8-unfinished-before-a-string"] = ProgressWith(Member.ProgressMembers(), v => {
            v.U64(0).I32(40).I32(0).I32(0).Ref(3).Str(9, new byte[] { 0x6F, 0xE2, 0x82 }).Ref(5).Str(10, "x");
            v.U8(1).U8(1).I32(0);
        });
        cases["refused-date-past-the-largest"] = ProgressWith(Member.ProgressMembers(), v => {
            v.U64(3155378976000000000UL).I32(40).I32(0).I32(0).Ref(3).Ref(4).Ref(5).Ref(6).U8(1).U8(1).I32(0);
        });
        cases["refused-top-level-string-given-again"] = ProgressWith(Member.ProgressMembers(), v => {
            StandardValues(v);
            v.Str(9, "a").Str(9, "b");
        });
        cases["refused-string-after-a-field-naming-it"] = ProgressWith(Member.ProgressMembers(), v => {
            v.U64(0).I32(40).I32(0).I32(0).Ref(3).Ref(9).Ref(5).Str(9, "b").U8(1).U8(1).I32(0);
        });
        var withBox = new List<Member>(Member.ProgressMembers());
        withBox.Add(new Member("box", 2));
        cases["refused-string-with-the-id-of-an-open-object"] = ProgressWith(withBox.ToArray(), v => {
            StandardValues(v);
            v.Class(9, "Box", new[] { new Member("name", 1) }, 2).Str(9, "x");
        });
        cases["refused-array-entry-naming-nothing"] = ProgressWith(
            Member.ProgressMembersWith(new Member("currentLevel", 2)), v => {
                v.U64(0).I32(40).I32(0).I32(0).Ref(3).Ref(4).Ref(5).Array(30, 2).Ref(4).Ref(99);
                v.U8(1).U8(1).I32(0);
            });
        cases["refused-reference-to-id-0"] = ProgressWith(Member.ProgressMembers(), v => {
            v.U64(0).I32(40).I32(0).I32(0).Ref(3).Ref(0).Ref(5).Ref(6).U8(1).U8(1).I32(0);
        });
        cases["refused-untyped-class-missing-a-field"] = new StreamBytes().Header().Library(2, StreamBytes.LibraryName)
            .Untyped(1, "DataVersion", new[] { "major" }, 2).I32(1).End().ToArray();

        cases["refused-version-2"] = new StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().ToArray();
        cases["refused-length-prefix-of-6-bytes"] = ProgressWith(Member.ProgressMembers(), v => {
            v.U64(0).I32(40).I32(0).I32(0).Ref(3).U8(6).I32(9).Raw(0x81, 0x80, 0x80, 0x80, 0x80, 0x00).Raw((byte)'Z');
            v.Ref(5).Ref(6).U8(1).U8(1).I32(0);
        });

        foreach (var c in cases) File.WriteAllBytes(Path.Combine(dir, c.Key + ".dat"), c.Value);
    }

    static string Quoted(string s) {
        return s == null ? "null" : "\"" + s.Replace("\\", "\\\\").Replace("\"", "\\\"") + "\"";
    }

    static string QuotedList(List<string> l) {
        if (l == null) return "null";
        var parts = new List<string>();
        try {
            foreach (var s in l) parts.Add(Quoted(s));
        } catch (Exception e) {
            return "unusable list of " + l.Count + " entries: " + e.GetType().Name;
        }
        return "[" + string.Join(",", parts) + "]";
    }

    // The fields with nothing left out: strings quoted, nulls as null. Same
    // lines as the interchange test prints for a record.
    static string Dumped(object o) {
        var v = o as DataVersion;
        if (v != null) return "major=" + v.major + "\nminor=" + v.minor + "\n";
        var p = (GameProgressData)o;
        return "saveTime=" + p.saveTime.Ticks + " kind=" + (int)p.saveTime.Kind + "\n" +
               "currentStars=" + p.currentStars + "\ntopScore=" + p.topScore + "\nlastScore=" + p.lastScore + "\n" +
               "unlockedCharacters=" + QuotedList(p.unlockedCharacters) + "\n" +
               "currentCharacter=" + Quoted(p.currentCharacter) + "\n" +
               "unlockedLevels=" + QuotedList(p.unlockedLevels) + "\n" +
               "currentLevel=" + Quoted(p.currentLevel) + "\n" +
               "isSoundOn=" + Bool(p.isSoundOn) + "\nisTutorialTapShown=" + Bool(p.isTutorialTapShown) + "\n" +
               "rateMeCount=" + p.rateMeCount + "\n";
    }

    static void Dump(IEnumerable<string> files) {
        var sb = new StringBuilder();
        foreach (var file in files) {
            sb.Append("== ").Append(Path.GetFileName(file)).Append('\n');
            object o;
            try {
                using (var f = File.OpenRead(file)) o = new BinaryFormatter().Deserialize(f);
            } catch (Exception e) {
                sb.Append("refused: ").Append(e.GetType().Name).Append('\n');
                continue;
            }
            sb.Append(Dumped(o));
        }
        var stdout = Console.OpenStandardOutput();
        var bytes = new UTF8Encoding(false).GetBytes(sb.ToString());
        stdout.Write(bytes, 0, bytes.Length);
        stdout.Flush();
    }

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            WriteAll(args[1]);
            return 0;
        }
        if (args.Length == 2 && args[0] == "unusual") {
            WriteUnusual(args[1]);
            return 0;
        }
        if (args.Length >= 2 && args[0] == "dump") {
            Dump(new ArraySegment<string>(args, 1, args.Length - 1));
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
        Console.Error.WriteLine("usage: Driftjump.Progress.exe write DIR | show FILE | unusual DIR | dump FILE...");
        return 2;
    }
}
