// The reference serializer's side of the save-file benchmark: mono's
// BinaryFormatter reads and writes a progress file, in an assembly named
// Driftjump.Progress 0.0.0.0 like the one the game's streams name (its record
// class in tests/nrbf/interop/ProgressRecord.cs).
//   FILE ROUNDS   reads FILE ROUNDS times from memory, then writes the record it
//                 read as often, and prints "read_us=R write_us=W" (microseconds
//                 per read and per write, the median of 15 batches) and
//                 "written_bytes=N", the length of the stream it writes
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public static class Program {
    const int Batches = 15;

    static double Median(List<double> values) {
        values.Sort();
        return values[values.Count / 2];
    }

    // Microseconds per call of `once`, the median of the batches.
    static double Time(Action once, int rounds) {
        for (int i = 0; i < rounds; ++i) once();  // the JIT compiles and warms up
        var perBatch = new List<double>();
        for (int b = 0; b < Batches; ++b) {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < rounds; ++i) once();
            watch.Stop();
            perBatch.Add(watch.Elapsed.TotalMilliseconds * 1000.0 / rounds);
        }
        return Median(perBatch);
    }

    public static int Main(string[] args) {
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: Driftjump.Progress.exe FILE ROUNDS");
            return 2;
        }
        byte[] bytes = File.ReadAllBytes(args[0]);
        int rounds = int.Parse(args[1]);
        var formatter = new BinaryFormatter();
        object record = null;
        double read = Time(() => { record = formatter.Deserialize(new MemoryStream(bytes)); }, rounds);
        if (!(record is GameProgressData)) {
            Console.Error.WriteLine("not a progress record: " + record.GetType().FullName);
            return 1;
        }
        byte[] written = null;
        double write = Time(() => {
            var stream = new MemoryStream(1024);
            formatter.Serialize(stream, record);
            written = stream.ToArray();
        }, rounds);
        Console.Out.Write("read_us=" + read.ToString(System.Globalization.CultureInfo.InvariantCulture) +
                          " write_us=" + write.ToString(System.Globalization.CultureInfo.InvariantCulture) +
                          "\nwritten_bytes=" + written.Length + "\n");
        return 0;
    }
}
