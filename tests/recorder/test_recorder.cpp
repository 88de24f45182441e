#include "Writers.h"

#include <kyr/app/KyrInit.h>
#include <kyr/jobs/KyrProgress.h>
#include <kyr/jobs/KyrScheduler.h>
#include <kyr/log/KyrSyncErrorLog.h>

namespace {

using namespace KyrTest;
using Kyr::FlightRecorder;

constexpr int headLength = 28;  // of the time and the blank behind it

/// The newest line behind time and thread.
std::string newest() {
  const QStringList lines = FlightRecorder::lines();
  return lines.isEmpty() ? "" : lines.front().section(' ', 2).toStdString();
}

std::string noted(const char* source, const QString& text) {
  FlightRecorder::note(source, text);
  return newest();
}

std::string noted(const char* source, const char* text) {
  FlightRecorder::note(source, text);
  return newest();
}

TEST(FlightRecorder, ShowsTheNewestFirst) {
  FlightRecorder::note("first", "1");
  std::thread([] { FlightRecorder::note("second", QString("2")); }).join();
  FlightRecorder::note(nullptr, static_cast<const char*>(nullptr));
  const QStringList lines = FlightRecorder::lines();
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[1].section(' ', 2), "second: 2");
  EXPECT_EQ(lines[2].section(' ', 2), "first: 1");
  EXPECT_EQ(lines[0].section(' ', 1, 1), lines[2].section(' ', 1, 1)) << "the same thread";
  EXPECT_NE(lines[0].section(' ', 1, 1), lines[1].section(' ', 1, 1)) << "another thread";
  EXPECT_EQ(lines[0].section(' ', 2), "") << "neither source nor text";
}

TEST(FlightRecorder, TellsTheTimeInUtc) {
  const QDateTime before = QDateTime::currentDateTimeUtc();
  FlightRecorder::note("time", "now");
  const QString line = FlightRecorder::lines().front();
  ASSERT_EQ(line.at(headLength - 1), ' ');
  const QDateTime told = QDateTime::fromString(line.left(23) + 'Z', Qt::ISODateWithMs);
  ASSERT_TRUE(told.isValid()) << line.toStdString();
  EXPECT_LT(std::abs(before.msecsTo(told)), 60000) << line.toStdString();
}

TEST(FlightRecorder, KeepsTheNewestOfOneThread) {
  for (int i = 0; i < 1000; ++i) {
    FlightRecorder::note("count", QString::number(i));
  }
  const QStringList lines = FlightRecorder::lines();
  ASSERT_EQ(lines.size(), int{FlightRecorder::shownEntries});
  for (int i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].section(' ', 2), "count: " + QString::number(999 - i));
  }
}

TEST(FlightRecorder, CutsBetweenCharacters) {
  constexpr int room = int{FlightRecorder::longestEntry} - 1;  // beside a source of one letter
  const QString fits(room, 'x');
  const QString accents((room + 1) / 2, QChar(0xE4));
  const QString faces = QString::fromUcs4(U"\U0001F600").repeated(room / 4 + 1);
  const struct {
    QString text;
    QString shown;
    const char* fault;
  } rows[] = {
      {fits, fits, "what fits is whole"},
      {fits + 'y', fits + "...", "a character too many"},
      {accents, accents.left(room / 2) + "...", "no half of two bytes"},
      {'y' + accents, 'y' + accents.left(room / 2) + "...", "the other half"},
      {faces, faces.left(room / 4 * 2) + "...", "no half of four bytes"},
      {QString(100000, 'z'), QString(room, 'z') + "...", "a long text"},
  };
  for (const auto& [text, shown, fault] : rows) {
    EXPECT_EQ(noted("s", text), "s: " + shown.toStdString()) << fault;
    EXPECT_EQ(noted("s", text.toUtf8().constData()), "s: " + shown.toStdString())
        << fault << ", in UTF-8";
  }
  const QByteArray longSource(40, 's');
  EXPECT_EQ(noted(longSource.constData(), "text"),
            std::string(FlightRecorder::longestSource, 's') + ": text");
}

TEST(FlightRecorder, ShowsNoControlCharacters) {
  EXPECT_EQ(noted("s", "a\nb\x1B[2J\tc\x7F"), "s: a b [2J c ");
  EXPECT_EQ(noted("s", "a\xC2\x85z"), "s: a z") << "a control character of two bytes";
  EXPECT_EQ(noted("s", "a\xFF\xC3"), "s: a??") << "no UTF-8";
  EXPECT_EQ(noted("s\n", QString("a") + QChar(0xD800) + 'b'), "s : a?b") << "half of a character";
}

TEST(FlightRecorder, BlanksWhatWasCutInTheMiddleOfASecret) {
  const std::string far(205, 'x');
  const std::pair<const char*, const char*> rows[] = {
      {" https://me:secret-and-more@host", " https://[blanked]..."},
      {" me:secret-and-more-and-more@host", " [blanked]..."},
      {" key='a secret with blanks'", " key=[blanked]..."},
      {" key=abcdefghijklmnopqrstuvw", " key=[blanked]..."},
  };
  for (const auto& [text, shown] : rows) {
    EXPECT_EQ(noted("s", (far + text).c_str()), "s: " + far + shown);
  }
  EXPECT_EQ(noted("s", "key='never closed"), "s: key=[blanked]");
}

TEST(FlightRecorder, IsSwitchedOff) {
  const QStringList before = FlightRecorder::lines();
  FlightRecorder::setOn(false);
  EXPECT_FALSE(FlightRecorder::isOn());
  FlightRecorder::note("off", "never seen");
  FlightRecorder::setOn(true);
  EXPECT_EQ(FlightRecorder::lines().size(), before.size());
  EXPECT_EQ(noted("on", "seen"), "on: seen");
}

/// The newest entries behind time and thread, the oldest of them first.
std::vector<std::string> newestOf(int count) {
  std::vector<std::string> texts;
  for (const QString& line : FlightRecorder::lines().mid(0, count)) {
    texts.insert(texts.begin(), line.section(' ', 2).toStdString());
  }
  return texts;
}

using Texts = std::vector<std::string>;

TEST(FlightRecorder, IsToldWhatErrorLogsAreTold) {
  Kyr::ErrorLog log;
  log << "pieces of " << 1 << " message" << Kyr::END_LOG << "never finished";
  Kyr::SyncErrorLog sync;
  sync.setFeed({nullptr, Kyr::Journal::Warning, "reader"});
  sync << "of another log" << Kyr::END_LOG;
  EXPECT_EQ(newestOf(2), (Texts{"log: pieces of 1 message", "reader: of another log"}));
}

TEST(FlightRecorder, IsToldNewTextsOfTheProgress) {
  Kyr::Progress::setProgressString("load points", true);
  Kyr::Progress::setProgressString("load points", true);
  Kyr::Progress::setProgressString("sort points", true);
  EXPECT_EQ(newestOf(2), (Texts{"progress: load points", "progress: sort points"}));
  Kyr::Progress::reset();
}

/// Two jobs, of which the second one throws.
class Jobs : public Kyr::JobManager {
 public:
  bool isNext() { return ++_begun == 1; }

 protected:
  bool hasMoreJobs() override { return _given < 2; }
  bool isJobAvailable(Kyr::Worker*) override { return true; }
  void assignJob(Kyr::Worker*) override { ++_given; }
  void jobDone(Kyr::Worker*) override {}

 private:
  int _given = 0;
  int _begun = 0;
};

class JobWorker : public Kyr::CatchingWorker {
 public:
  explicit JobWorker(Jobs* jobs) : CatchingWorker(NoLockGUI, jobs), _jobs(jobs) {
    setObjectName("packer");
  }

 protected:
  void executeJobOrThrow() override {
    if (!_jobs->isNext()) {
      throw std::runtime_error("no paper");
    }
  }

 private:
  Jobs* _jobs;
};

TEST(FlightRecorder, IsToldWhenJobsBeginAndEnd) {
  Jobs jobs;
  new JobWorker(&jobs);
  jobs.startAllWorker();
  jobs.waitForWorker();
  EXPECT_EQ(newestOf(5), (Texts{"packer: job begins", "packer: job ends", "packer: job begins",
                                "CatchingWorker: job fails by an exception", "packer: job ends"}));
}

TEST(FlightRecorder, IsToldHowFarTheLibraryIs) {
  const Ended ended = inChild([] {
    QStringList arguments{"test"};
    Kyr::KyrInit::InitLibrary(Kyr::StartOptions(), arguments);
    Kyr::KyrInit::CloseLibrary();
    for (const std::string& text : newestOf(6)) {
      std::cout << text << '\n';
    }
  });
  EXPECT_EQ(QString(ended.output).remove('\r').toStdString(),
            "KyrInit: InitLibrary begins\n"
            "KyrInit: the crash handler is installed\n"
            "KyrInit: the directories are known\n"
            "KyrInit: InitLibrary is done\n"
            "KyrInit: CloseLibrary begins\n"
            "KyrInit: CloseLibrary is done\n");
}

}  // namespace
