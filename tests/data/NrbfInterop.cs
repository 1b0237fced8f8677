// Test helper: writes and reads player files with the .NET BinaryFormatter, so the tests
// can check that our files and theirs are interchangeable. Compiled with mcs at test time.
//
//   write OUT VARIANT   write a record built the way a .NET program would build it
//   dump IN             read a file and print the record's JSON text form
//   roundtrip IN OUT    read a file and write it again
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable] public class ExtrasClass { public string timeSlowers; public string pathShowers; }

[Serializable] public class LevelClass {
  public int num; public string score; public string stars; public string matchTime; public string firstCompletion_dateTime;
}

[Serializable] public class RateGameClass { public string status; public string lastRequestDateTime; public string counter; }

[Serializable] public class LogFile_PlayerNameChanges_DetailsClass {
  public string previousName; public string newName; public string changeDateTime;
}

[Serializable] public class LogFile_PlayerNameChangesClass {
  public string changedBefore = "false";
  public List<LogFile_PlayerNameChanges_DetailsClass> details = new List<LogFile_PlayerNameChanges_DetailsClass>();
}

[Serializable] public class FileLogClass {
  public RateGameClass rateGame = new RateGameClass();
  public string lastLoginDateTime; public string fileStatus;
  public LogFile_PlayerNameChangesClass playerNameChanges = new LogFile_PlayerNameChangesClass();
}

[Serializable] public class playerDataClass {
  public string creationDateTime; public string latestUnlockedLevel; public string latestUnlockedChapter;
  public string overallScore; public string overallStars; public string playerName; public string remainingLives;
  public string latestLostLifeDateTime; public string livesRecoveryStartDateTime; public string livesRecoverySwitch;
  public string diamonds;
  public ExtrasClass extras = new ExtrasClass();
  public string chapterLockingEnabled;
  public List<LevelClass> levelDetails = new List<LevelClass>();
  public FileLogClass fileLog = new FileLogClass();
}

public static class Program {
  static playerDataClass Build(string variant) {
    string t = "2024-03-05T14:07:09Z";
    var r = new playerDataClass();
    r.creationDateTime = t; r.latestUnlockedLevel = "7"; r.latestUnlockedChapter = "1"; r.overallScore = "1234";
    r.overallStars = "15"; r.playerName = "Zoë Ålander"; r.remainingLives = "9"; r.latestLostLifeDateTime = t;
    r.livesRecoveryStartDateTime = t; r.livesRecoverySwitch = "1"; r.diamonds = "880";
    r.extras.timeSlowers = "3"; r.extras.pathShowers = "1"; r.chapterLockingEnabled = "1";
    // Capacity grows 4, 8, 16, 32, 64: 14 empty slots after the 50 levels.
    if (variant == "big-capacity") r.levelDetails = new List<LevelClass>(600);
    for (int n = 1; n <= 50; ++n) {
      var l = new LevelClass();
      l.num = n; l.score = n < 7 ? "200" : "0"; l.stars = n < 7 ? "3" : "0"; l.matchTime = n == 50 ? "15" : "2";
      l.firstCompletion_dateTime = n < 7 ? t : "0";
      r.levelDetails.Add(l);
    }
    r.fileLog.rateGame.status = "0"; r.fileLog.rateGame.lastRequestDateTime = t; r.fileLog.rateGame.counter = "2";
    r.fileLog.lastLoginDateTime = t; r.fileLog.fileStatus = "";
    int changes = variant == "one-null" ? 3 : 2;  // capacity 4: one or two empty slots
    for (int i = 0; i < changes; ++i) {
      var d = new LogFile_PlayerNameChanges_DetailsClass();
      d.previousName = "name" + i; d.newName = "name" + (i + 1); d.changeDateTime = t;
      r.fileLog.playerNameChanges.details.Add(d);
    }
    r.fileLog.playerNameChanges.changedBefore = "true";
    if (variant == "unset") { r.playerName = null; r.diamonds = null; r.fileLog.fileStatus = null; }
    return r;
  }

  static void Text(StringBuilder b, string key, string value, bool first = false) {
    if (!first) b.Append(',');
    b.Append('"').Append(key).Append("\":\"");
    foreach (char c in value ?? "") {
      if (c == '"') b.Append("\\\""); else if (c == '\\') b.Append("\\\\");
      else if (c < 0x20) b.AppendFormat("\\u{0:x4}", (int)c); else b.Append(c);
    }
    b.Append('"');
  }

  static string Json(playerDataClass r) {
    var b = new StringBuilder("{");
    Text(b, "creationDateTime", r.creationDateTime, true); Text(b, "latestUnlockedLevel", r.latestUnlockedLevel);
    Text(b, "latestUnlockedChapter", r.latestUnlockedChapter); Text(b, "overallScore", r.overallScore);
    Text(b, "overallStars", r.overallStars); Text(b, "playerName", r.playerName);
    Text(b, "remainingLives", r.remainingLives); Text(b, "latestLostLifeDateTime", r.latestLostLifeDateTime);
    Text(b, "livesRecoveryStartDateTime", r.livesRecoveryStartDateTime);
    Text(b, "livesRecoverySwitch", r.livesRecoverySwitch); Text(b, "diamonds", r.diamonds);
    b.Append(",\"extras\":{"); Text(b, "timeSlowers", r.extras.timeSlowers, true);
    Text(b, "pathShowers", r.extras.pathShowers); b.Append('}');
    Text(b, "chapterLockingEnabled", r.chapterLockingEnabled);
    b.Append(",\"levelDetails\":[");
    for (int i = 0; i < r.levelDetails.Count; ++i) {
      var l = r.levelDetails[i];
      if (i > 0) b.Append(',');
      b.Append("{\"num\":").Append(l.num); Text(b, "score", l.score); Text(b, "stars", l.stars);
      Text(b, "matchTime", l.matchTime); Text(b, "firstCompletion_dateTime", l.firstCompletion_dateTime); b.Append('}');
    }
    b.Append("],\"fileLog\":{\"rateGame\":{");
    Text(b, "status", r.fileLog.rateGame.status, true); Text(b, "lastRequestDateTime", r.fileLog.rateGame.lastRequestDateTime);
    Text(b, "counter", r.fileLog.rateGame.counter); b.Append('}');
    Text(b, "lastLoginDateTime", r.fileLog.lastLoginDateTime); Text(b, "fileStatus", r.fileLog.fileStatus);
    b.Append(",\"playerNameChanges\":{"); Text(b, "changedBefore", r.fileLog.playerNameChanges.changedBefore, true);
    b.Append(",\"details\":[");
    for (int i = 0; i < r.fileLog.playerNameChanges.details.Count; ++i) {
      var d = r.fileLog.playerNameChanges.details[i];
      if (i > 0) b.Append(',');
      b.Append('{'); Text(b, "previousName", d.previousName, true); Text(b, "newName", d.newName);
      Text(b, "changeDateTime", d.changeDateTime); b.Append('}');
    }
    b.Append("]}}}");
    return b.ToString();
  }

  static playerDataClass Read(string path) {
    using (var s = File.OpenRead(path)) return (playerDataClass)new BinaryFormatter().Deserialize(s);
  }

  static void Write(string path, playerDataClass r) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, r);
  }

  public static int Main(string[] args) {
    try {
      if (args.Length == 3 && args[0] == "write") { Write(args[1], Build(args[2])); return 0; }
      if (args.Length == 2 && args[0] == "dump") {
        var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        stdout.Write(Json(Read(args[1]))); stdout.Flush(); return 0;
      }
      if (args.Length == 3 && args[0] == "roundtrip") { Write(args[2], Read(args[1])); return 0; }
      Console.Error.WriteLine("usage: write OUT VARIANT | dump IN | roundtrip IN OUT");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
  }
}
