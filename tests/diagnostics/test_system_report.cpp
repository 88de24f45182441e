#include <kyr/core/KyrVersion.h>
#include <kyr/diagnostics/KyrSystemReport.h>
#include <kyr/pack/KyrZippedTar.h>

#include "support/Support.h"

#include <QXmlStreamReader>

using namespace Kyr;
using namespace KyrTest;
using Section = SystemReport::Section;

namespace {

using Files = std::map<QString, QByteArray>;

/// The files of an archive without the folder that they all stand in.
Files unpack(const QString& fileName, const QString& folder) {
  const ZippedTarReader reader(KyrTest::bytesOf(KyrTest::readFile(fileName)));
  EXPECT_TRUE(reader.isValid());
  Files files;
  for (unsigned i = 0; i < reader.size(); ++i) {
    EXPECT_TRUE(reader.getName(i).startsWith(folder + "/")) << reader.getName(i).toStdString();
    files[reader.getName(i).mid(folder.size() + 1)] = KyrTest::arrayOf(reader.getContents(i));
  }
  return files;
}

/// The text of a page as a reader of XML takes it; fails the test when it is not well-formed.
QString readPage(const QString& html, QStringList& targets) {
  QString text;
  QXmlStreamReader reader(html);
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement) {
      targets += reader.attributes().value("href").toString();
    }
    text += reader.isCharacters() ? reader.text().toString() : "";
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return text;
}

/// What the first row with this name ends with.
std::string valueOf(const SystemReport& report, const QString& name) {
  for (const Section& section : report.sections()) {
    for (const QStringList& row : section.rows) {
      if (row.contains(name)) {
        return row.last().toStdString();
      }
    }
  }
  return "no such row";
}

TEST(Report, BlanksSecrets) {
  const std::tuple<const char*, const char*, const char*, const char*> rows[] = {
      {"API_TOKEN", "abc", "[blanked]", "a name that tells"},
      {"aws_secret_access_key", "abc", "[blanked]", "small letters"},
      {"MYSQL_PWD", "abc", "[blanked]", "a short word"},
      {"PWD", "/home/me", "/home/me", "the working directory is no secret"},
      {"API_TOKEN", "", "", "not set is worth knowing"},
      {"http_proxy", "http://me:pw@host:81", "http://[blanked]@host:81", "an account"},
      {"HTTPS_PROXY", "me:p@s/s w@host:81", "[blanked]@host:81", "signs that need no scheme"},
      {"no_proxy", "host,.local", "host,.local", "nothing to blank"},
      {"REMOTE", "x https://token@host/a y", "x https://[blanked]@host/a y", "a user alone"},
      {"REMOTE", "ssh://me:p/w@host", "ssh://[blanked]@host", "a slash in a password"},
      {"ANY", "db=me:pw@host:1", "db=[blanked]@host:1", "an account without scheme"},
      {"PATH", "/usr/bin:/opt/x@3/bin", "/usr/bin:/opt/x@3/bin", "a path is none"},
      {"SESSION_MANAGER", "local/host:@/tmp/1", "local/host:@/tmp/1", "nor is this"},
      {"ANY", "Server=a;Password=b c;User=d", "Server=a;Password=[blanked] c;User=d", "a list"},
      {"ANY", "AccountKey='b c';x=1", "AccountKey=[blanked];x=1", "quotes"},
      {"ANY", "{\"api_key\": \"b c\"}", "{\"api_key\": [blanked]}", "quotes of another kind"},
      {"ANY", "Authorization: Bearer abc", "Authorization: [blanked]", "a kind before the secret"},
      {"ANY", "go --password abc -v", "go --password [blanked] -v", "an option"},
      {"ANY", "go --password -v", "go --password -v", "an option without value"},
      {"ANY", "key='b c;x=1", "key=[blanked]", "quotes that are never closed"},
      {"ANY", "authorization: basic", "authorization: [blanked]", "a kind that is the secret"},
      {"ANY", "a.conn_str : b;pwd=\"\" c", "a.conn_str : [blanked];pwd=[blanked] c", "others"},
      {"ANY", "https://host/?a=1&token=abc&b=2", "https://host/?a=1&token=[blanked]&b=2", "query"},
      {"ANY", "-----BEGIN X-----\nabc\n", "[blanked]", "several lines"},
      {"ANY", "monkey business", "monkey business", "words that hold one"},
  };
  for (const auto& [name, value, shown, fault] : rows) {
    EXPECT_EQ(SystemReport::blankSecrets(name, value).toStdString(), shown) << fault;
  }
  EXPECT_EQ(SystemReport::blankSecrets("ANY", QString(9000, 'a') + ":b@c"),
            "[9004 characters, left out]")
      << "what takes too long to search";
  const QString half(QChar(0xd800));
  EXPECT_EQ(SystemReport::blankSecrets("ANY", half + " token=a" + half + ";b=" + half),
            half + " token=[blanked];b=" + half)
      << "half a character ends the search";
}

TEST(Report, KeepsEveryTextOnThePage) {
  const QStringList hostile{"</td></table><script>alert(1)</script>",
                            "&lt; & \"quoted\" 'too' <!-- --> ]]>",
                            "lines\nof\ntext",
                            QString("zero") + QChar(0) + "\x1b[2J\x7f\t",
                            QString(QChar(0xd800)) + "half" + QChar(0xdc00) + QChar(0xffff),
                            QString(QChar(0x202e)) + "turned" + QString::fromUtf8("\U0001FFFE"),
                            QString::fromUtf8("ä"),
                            QString::fromUtf8("Größe 宋体 😀")};
  SystemReport report;
  report.add(hostile[0], [&](Section& section) {
    section.columns = QStringList{hostile[1], "b"};
    section.remarks = hostile;
    for (const QString& text : hostile) {
      section.rows.push_back({text, "files/" + text + " (cut)"});
      report.addContents(text, "x");
    }
  });
  report.addContents("a b#?.txt", "x");
  report.addContents("a b#.txt", "x");
  report.add("pairs", [&](Section& section) { section.add(hostile[0], hostile[1]); });
  QStringList targets;
  const QString page = readPage(report.toHtml(), targets);
  EXPECT_TRUE(targets.contains("files/a%20b%23.txt")) << "signs of addresses";
  for (const QString& text :
       {hostile[0], hostile[1], hostile[6], QString("zero\\x00\\x1b[2J\\x7f\\x09"),
        QString("\\xd800half\\xdc00\\xffff"), QString("\\x202eturned\\x1fffe")}) {
    EXPECT_TRUE(page.contains(text)) << text.toStdString();
    EXPECT_TRUE(report.toText().contains(text)) << text.toStdString();
  }
}

TEST(Report, LinesUpItsTextAndSurvivesWhatFails) {
  SystemReport report;
  report.add("Empty", [](Section&) {});
  report.add("Bad", [](Section& section) {
    section.add("kept", "yes");
    throw Exception("the cable is off");
  });
  report.add("Worse", [](Section&) { throw std::bad_alloc(); });
  report.add("Pairs", [](Section& section) {
    section.add("a", "1\n2");
    section.add("left out", "");
    section.add("longer", "3");
  });
  report.add("Table", [](Section& section) {
    section.columns = QStringList{"x", "y"};
    section.rows = {{"long", ""}, {QString(61, 'w'), "z"}};
    section.remarks = QStringList{"half"};
  });
  report.addContents("../x", "");
  report.collect(SystemReport::PartProcessor | SystemReport::PartMemory);
  EXPECT_EQ(report.toText().toStdString(),
            "Empty\n-----\n  nothing found\n\n"
            "Bad\n---\n  ! This part is not complete: the cable is off\n  kept  yes\n\n"
            "Worse\n-----\n  ! This part is not complete: std::bad_alloc\n\n"
            "Pairs\n-----\n  a       1\n          2\n  longer  3\n\n"
            "Table\n-----\n  ! half\n  x" +
                std::string(61, ' ') + "y\n  long\n  " + std::string(61, 'w') +
                "  z\n\n"
                "Processor\n---------\n"
                "  ! This part is left out: an earlier one ran out of memory.\n\n"
                "Memory\n------\n"
                "  ! This part is left out: an earlier one ran out of memory.\n\n"
                "! A file is not packed, as its name \"../x\" is not possible in the archive.\n");
  EXPECT_EQ(report.missing().join('\n').toStdString(),
            "Bad: This part is not complete: the cable is off\n"
            "Worse: This part is not complete: std::bad_alloc\n"
            "Processor: This part is left out: an earlier one ran out of memory.\n"
            "Memory: This part is left out: an earlier one ran out of memory.\n"
            "A file is not packed, as its name \"../x\" is not possible in the archive.");
  QStringList targets;
  const QString page = readPage(report.toHtml(), targets);
  EXPECT_LT(page.indexOf("Worse: This part"), page.indexOf("kept")) << "not said at the top";
}

TEST(Report, TakesOnlyHarmlessFiles) {
  const TempDir folder;
  const QString file = folder.write("file%2", "contents");
  constexpr std::int64_t any = std::numeric_limits<std::int64_t>::max();
  const struct {
    QString path;
    QString name;
    std::int64_t most;
    bool taken;
    const char* fault;
  } rows[] = {
      {file, "a/b.txt", any, true, "the plain case"},
      {file, "A/B.txt", 8, false, "the same name on Windows"},
      {file, "c.txt", 7, false, "too large"},
      {file, "a", 8, false, "a folder of that name"},
      {file, "a/b.txt/c", 8, false, "a folder with the name of a file"},
      {file, "a/Aux.b/c", 8, false, "a device of Windows"},
      {folder.file("missing"), "d.txt", 8, false, "no such file"},
      {folder.path(), "e.txt", 8, false, "a directory"},
      {file, "g/../../h", 8, false, "a name that leads out"},
      {file, "i\\j", 8, false, "another separator"},
      {file, "", 8, false, "no name"},
      {file, "l. ", 8, false, "ends that Windows drops"},
      {file, QString(20, QChar(0x4e00)), 8, false, "more than the archive's header takes"},
      {file, QString(13, QChar(0x4e00)), 8, true, "as much as it takes"},
      {file, QString(20, QChar(0x434)), 8, true, "a name that makes the report unwritable"},
  };
  SystemReport report;
  for (const auto& row : rows) {
    const std::size_t before = report.files().size();
    const auto remarks = report.remarks().size();
    report.addFile(row.path, row.name, row.most);
    EXPECT_EQ(report.files().size() - before, row.taken ? 1U : 0U) << row.fault;
    EXPECT_EQ(report.remarks().size() - remarks, row.taken ? 0 : 1) << row.fault;
  }
  EXPECT_EQ(report.remarks()[1], file + " is not packed: it has 8 bytes.");
  const QString target = folder.file("r.tar.gz");
  report.write(target);
  const Files files = unpack(target, report.name());
  EXPECT_EQ(files.at("files/a/b.txt"), "contents");
  EXPECT_EQ(files.size(), 4U) << "three files and the page";
}

TEST(Report, WritesWholeArchivesOnly) {
  const TempDir folder;
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  SystemReport report;
  const QRegularExpression form(R"(\AORV-report-(\d{4}-\d\d-\d\d-\d{6})-\d+\z)");
  const QDateTime named =
      QDateTime::fromString(form.match(report.name()).captured(1), "yyyy-MM-dd-HHmmss");
  EXPECT_NEAR(double(named.toSecsSinceEpoch() - before), 0, 60) << report.name().toStdString();
  report.add("My part: 1/2", [](Section& section) { section.add("a", "b"); });
  const QString target = folder.file(QString::fromUtf8("Bericht ä.tar.gz"));
  const ScopedEnvironment temporary("TMPDIR", "/nowhere");  // parts that lie there may get lost
  const ScopedEnvironment windowsTemporary("TMP", "/nowhere");
  report.write(target);
  const Files files = unpack(target, report.name());
  EXPECT_EQ(files.at("text/01-my-part-1-2.txt"), "My part: 1/2\n------------\n  a  b\n");
  EXPECT_TRUE(files.at("index.html").contains("\"text/01-my-part-1-2.txt\""));
  const QByteArray bytes = KyrTest::readFile(target);
  for (const QString& name : {target, folder.file("no/r.tar.gz"), folder.path(), QString()}) {
    EXPECT_THROW(report.write(name), Exception) << name.toStdString();
  }
  EXPECT_EQ(KyrTest::readFile(target), bytes) << "an older report was replaced";
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "leftovers";
}

TEST(Report, CollectsWhatThereIs) {
  const TempDir folder;
  QDir(folder.path()).mkpath("settings/v6.2.0/deep/a/b/c");
  folder.write("settings/v6.2.0/deep/view.conf", "secret contents");
  folder.write("ORV-1.log", QByteArray(1000, 'a') + "the end");
  folder.write("ORV-2.log", "short <log>");
  folder.write("ORV-2.dmp", "memory");
  folder.write("other.log", "not the suite's");
  const ScopedEnvironment temporary("TMPDIR", folder.path().toUtf8());
  const ScopedEnvironment windowsTemporary("TMP", folder.path().toUtf8());
  const ScopedEnvironment settings("KYR_CONFIG_DIR", folder.file("settings").toUtf8());
  const ScopedEnvironment secret("KYR_TEST_TOKEN", "geheim-4711");
  const ScopedEnvironment proxy("https_proxy", "http://me:geheim-4711@proxy.test:81");
  const ScopedEnvironment number("KYR_NUMBER_OF_CPUS", "3");
  SystemReport report;
  report.collect(SystemReport::AllParts, {20, 107, 0, 0});
  EXPECT_EQ(report.sections().size(), 11U);
  for (const Section& section : report.sections()) {
    EXPECT_EQ(section.remarks.join("; ").toStdString(), "") << section.title.toStdString();
  }
  EXPECT_EQ(valueOf(report, "system"), OS::getSystemName().toStdString());
  EXPECT_EQ(valueOf(report, "libKyr"), libraryVersion());
  EXPECT_EQ(valueOf(report, "KYR_NUMBER_OF_CPUS"), "3");
  EXPECT_EQ(valueOf(report, "KYR_TEST_TOKEN"), "[blanked]");
  EXPECT_EQ(valueOf(report, "https_proxy"), "http://[blanked]@proxy.test:81");
  EXPECT_NE(valueOf(report, "v6.2.0/deep/view.conf"), "no such row");
  EXPECT_EQ(valueOf(report, "ORV-1.log"), "logs/ORV-1.log (its last 107 bytes)");
  EXPECT_EQ(valueOf(report, "ORV-2.dmp"), "not packed");
  for (const char* const line :
       {"  of the machine  .*iB\n", "t of +2\\d.* \\d.*\\d [+-]\\d\\d:\\d\\d\n",
        "/libKyr.* [0-9a-f]{8,40}  0x"}) {
    EXPECT_TRUE(report.toText().contains(QRegularExpression(line))) << line;
  }
  const QString target = folder.file("r.tar.gz");
  report.write(target);
  const Files files = unpack(target, report.name());
  EXPECT_EQ(files.at("logs/ORV-1.log"), QByteArray(100, 'a') + "the end");
  EXPECT_EQ(files.at("logs/ORV-2.log"), "short <log>");
  EXPECT_EQ(files.size(), 1U + 11 + 2);
  for (const auto& [name, contents] : files) {
    EXPECT_FALSE(contents.contains("geheim-4711")) << name.toStdString();
    EXPECT_FALSE(contents.contains("secret contents")) << name.toStdString();
  }
  QStringList targets;
  readPage(QString::fromUtf8(files.at("index.html")), targets);
  for (const QString& name : targets) {
    EXPECT_TRUE(name.isEmpty() || name.startsWith('#') || files.count(name) == 1)
        << name.toStdString() << " leads nowhere";
  }
}

TEST(Report, PacksTheNewestLogsAndDumpsThatAreAskedFor) {
  const TempDir folder;
  const ScopedEnvironment temporary("TMPDIR", folder.path().toUtf8());
  const ScopedEnvironment windowsTemporary("TMP", folder.path().toUtf8());
  for (int i = 0; i < 10; ++i) {
    QFile file(folder.write(QString("ORV-%1.%2").arg(i / 2).arg(i % 2 == 0 ? "log" : "dmp"),
                            QByteArray(10 + i / 2, 'x')));
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + (i / 2 * 3 % 5) * 1000),
                     QFileDevice::FileModificationTime);
  }
  SystemReport report;
  report.collect(SystemReport::PartLogs, {2, 1000, 2, 12});
  std::string names;
  for (const SystemReport::File& file : report.files()) {
    names += file.name.toStdString() + ' ';
  }
  // From new to old: 3 1 4 2 0. The dumps 3 and 4 are too large.
  EXPECT_EQ(names, "logs/ORV-3.log logs/ORV-1.dmp logs/ORV-1.log logs/ORV-2.dmp ");
  EXPECT_EQ(valueOf(report, "ORV-3.dmp"), "not packed, too large");
}

}  // namespace
