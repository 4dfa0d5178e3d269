// SPDX-License-Identifier: MIT
// Copies of the program sharing one class folder: the lock they take turns with (waited for
// with the window alive, refused at the start when it cannot be used), names and settings that
// survive two windows, a review that stays with its drill, one name per child, and files that are
// not regular files refused at once.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "platform/textfile.h"
#include "results/log_format.h"
#include "results/qt/results_window.h"
#include "tests/window/drill_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Another copy of the program, on another computer: a process that holds the folder's lock
// for a while. When it lets go it says whether the usage log changed while it held the lock.
class OtherCopy {
 public:
  OtherCopy(const TempFolder& folder, milliseconds hold) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int fd =
          open(folder.File(FolderLock::kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || fcntl(fd, F_OFD_SETLK, &lock) != 0) _exit(2);
      const std::string log = folder.Read("使用状況.csv");
      if (write(ready[1], "y", 1) != 1) _exit(2);
      usleep(static_cast<useconds_t>(hold.count() * 1000));
      _exit(folder.Read("使用状況.csv") == log ? 0 : 1);
    }
    close(ready[1]);
    char c = 0;
    held_ = read(ready[0], &c, 1) == 1;
    close(ready[0]);
  }
  bool Held() const { return held_; }
  // 0 when nothing was written while the lock was held.
  int Finish() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~OtherCopy() {
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

class SharedFolderTest : public DrillTest {
 protected:
  // Every file of the folder with its bytes, the lock file left out.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : ProgramFiles()) {
      const std::string path = folder.File(name);
      files[name] = fs::is_regular_file(fs::symlink_status(path)) ? folder.Read(name) : "(other)";
    }
    return files;
  }
  // What the services were told about waiting, in order.
  std::vector<std::string> BusyEvents() const {
    std::vector<std::string> busy;
    for (const std::string& e : services.events) {
      if (e.rfind("busy", 0) == 0) busy.push_back(e);
    }
    return busy;
  }
  // Another copy's window, open beside this one, starts a drill.
  static void StartIn(TForm1& other, const std::string& name, int kind = 0) {
    other.ComboBox1.SetText(name);
    other.RadioGroup1.SetItemIndex(kind);
    Dispatch([&] { other.Button2Click(&other.Button2); });
  }
  // Nine answers of a drill, so that the next one ends it.
  void DrillToTheLastQuestion(const std::string& name) {
    Start(name, form->RadioGroup1, 0);
    for (int q = 1; q <= 9; ++q)
      AnswerRight();
  }
};

// The drill's end meets the lock held by another copy: it waits as long as the other holds it,
// writes nothing meanwhile, keeps the window's events going, shows a busy pointer and, after a
// while, says that it waits for another computer; then it ends as any drill.
TEST_F(SharedFolderTest, ALockHeldByAnotherCopyIsWaitedForWithTheWindowAlive) {
  TForm1& f = Create();
  ShowActive();
  vars.LockNoticeAfter = milliseconds(100);
  DrillToTheLastQuestion("N");
  OtherCopy other(folder, milliseconds(400));
  ASSERT_TRUE(other.Held());
  bool timerRan = false;
  QTimer::singleShot(50, [&] { timerRan = true; });
  services.events.clear();
  const auto begin = Clock::now();
  AnswerRight();
  const auto waited = Clock::now() - begin;
  EXPECT_EQ(other.Finish(), 0);  // nothing written while the other copy held the lock
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_TRUE(timerRan);
  EXPECT_EQ(
      BusyEvents(),
      (std::vector<std::string>{
          "busy", "busy notice ほかのコンピューターが かきおわるのを まっています…", "busy end"}));
  EXPECT_FALSE(services.busy);
  EXPECT_EQ(f.Notebook1.ActivePage(), "work");
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv")).size(), 2u);
  EXPECT_TRUE(services.errors.empty());
}

// A short wait shows the busy pointer only.
TEST_F(SharedFolderTest, AShortWaitShowsNoNotice) {
  Create();
  ShowActive();
  DrillToTheLastQuestion("N");
  OtherCopy other(folder, milliseconds(100));
  services.events.clear();
  AnswerRight();
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(BusyEvents(), (std::vector<std::string>{"busy", "busy end"}));
}

// A window that is asked to close while it waits stays open until its work is done.
TEST_F(SharedFolderTest, ClosingWhileWaitingWaitsForTheWorkToBeDone) {
  TForm1& f = Create();
  ShowActive();
  DrillToTheLastQuestion("N");
  OtherCopy other(folder, milliseconds(300));
  bool closedDuringWait = false;
  services.whileBusy = [&] {
    // The request comes as the window system's would, among the events the wait lets through.
    if (!closedDuringWait) {
      closedDuringWait = true;
      QTimer::singleShot(0, f.Widget(), [&f] { f.Widget()->close(); });
    }
  };
  AnswerRight();
  other.Finish();
  EXPECT_TRUE(closedDuringWait);
  EXPECT_TRUE(f.Widget()->isVisible());
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv")).size(), 2u);
}

// A lock file that cannot be used stops the drill at its start, names the lock file, and
// nothing is written: not the new name, not a record, not a row.
struct UnusableLock {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class UnusableLockTest : public SharedFolderTest,
                         public ::testing::WithParamInterface<UnusableLock> {};

TEST_P(UnusableLockTest, RefusesTheDrillAtItsStart) {
  TForm1& f = Create();
  ShowActive();
  const std::string lockPath = folder.File(FolderLock::kLockFileName);
  fs::remove(lockPath);
  GetParam().make(lockPath);
  const auto before = Snapshot();
  const auto begin = Clock::now();
  Start("はなこ", f.RadioGroup1, 0);
  EXPECT_LT(Clock::now() - begin, std::chrono::seconds(1));
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + lockPath + " を作成できません.");
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(folder.Exists("namae.dll"));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, UnusableLockTest,
    ::testing::Values(
        UnusableLock{"Folder", [](const std::string& p) { fs::create_directory(p); }},
        UnusableLock{"Pipe", [](const std::string& p) { mkfifo(p.c_str(), 0666); }},
        UnusableLock{"SymbolicLink",
                     [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
        UnusableLock{"BrokenSymbolicLink",
                     [](const std::string& p) { fs::create_symlink(p + ".gone", p); }}),
    [](const ::testing::TestParamInfo<UnusableLock>& info) { return info.param.name; });

// A lock file made, before lock files were made for everyone, by another user whose umask took
// away the right to write it.
TEST_F(SharedFolderTest, ALockFileThisUserMayNotWriteRefusesTheDrillAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  TForm1& f = Create();
  ShowActive();
  const std::string lockPath = folder.File(FolderLock::kLockFileName);
  chmod(lockPath.c_str(), 0444);
  Start("はなこ", f.RadioGroup1, 0);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + lockPath + " を作成できません.");
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_FALSE(folder.Exists("namae.dll"));
}

// On a file system that takes no locks the drill goes on without one, and the teacher's page
// says so; where locks work it says nothing.
TEST_F(SharedFolderTest, TheTeachersPageSaysWhenTheFolderTakesNoLocks) {
  for (const bool withoutLocks : {false, true}) {
    SCOPED_TRACE(withoutLocks);
    FolderLock::ActAsWithoutLocksForTesting(withoutLocks);
    TForm1& f = Create();
    ShowActive();
    Drill("N", f.RadioGroup1, 0, 9, 6, 0);
    EXPECT_EQ(f.Notebook1.ActivePage(), "work");
    QTest::mouseClick(f.Button3.Widget(), Qt::LeftButton);
    Start("SYSTEM", f.RadioGroup1, 0);
    ASSERT_EQ(f.Notebook1.ActivePage(), "system");
    EXPECT_EQ(f.Label5.Showing(), withoutLocks);
    FolderLock::ActAsWithoutLocksForTesting(false);
    form.reset();
  }
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv")).size(), 3u);
  EXPECT_TRUE(services.errors.empty());
}

// Two copies open at once, each adding a new name: the names file keeps both.
TEST_F(SharedFolderTest, NamesAddedInTwoWindowsAreAllKept) {
  folder.Write("namae.dll", EncodeCp932("たろう\r\n"));
  TForm1& f = Create();
  ShowActive();
  UnitVars otherVars;
  TForm1 other(otherVars);
  Start("はなこ", f.RadioGroup1, 0);
  StartIn(other, "じろう");
  EXPECT_EQ(ReadText("namae.dll"), "たろう\r\nはなこ\r\nじろう\r\n");
  EXPECT_TRUE(services.errors.empty());
}

// The teacher edits the names while another copy adds one: 保存 keeps the teacher's edits (a
// name taken out stays out) and the name the other copy added, which the editor never showed.
TEST_F(SharedFolderTest, ATeachersSaveKeepsANameAnotherCopyAddedMeanwhile) {
  folder.Write("namae.dll", EncodeCp932("たろう\r\nはなこ\r\n"));
  TForm1& f = Create();
  ShowActive();
  UnitVars otherVars;
  TForm1 other(otherVars);
  Start("SYSTEM", f.RadioGroup1, 0);
  ASSERT_EQ(f.Notebook1.ActivePage(), "system");
  StartIn(other, "じろう");
  ASSERT_EQ(other.Notebook1.ActivePage(), "dsp");
  ASSERT_EQ(ReadText("namae.dll"), "たろう\r\nはなこ\r\nじろう\r\n");
  f.Memo2.SetText("たろう\r\nさくら\r\n");
  QTest::mouseClick(f.Button22.Widget(), Qt::LeftButton);
  EXPECT_EQ(ReadText("namae.dll"), "たろう\r\nさくら\r\nじろう\r\n");
  EXPECT_TRUE(services.errors.empty());
}

// Opening the teacher's page and leaving it, by closing the window or by 保存 without a change,
// writes nothing: the names and settings files stay the very files they were, with their owner.
TEST_F(SharedFolderTest, TheTeachersPageLeftUnchangedRewritesNoFile) {
  // Line breaks of a hand's edit are no change of the names.
  folder.Write("namae.dll", EncodeCp932("たろう\nはなこ"));
  folder.Write("Setting.ini", "0\r\n1\r\n0\r\n");
  const auto stamps = [&] {
    return std::make_pair(StampOf(folder.File("namae.dll")), StampOf(folder.File("Setting.ini")));
  };
  const auto before = stamps();
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close);
    TForm1& f = Create();
    ShowActive();
    Start("SYSTEM", f.RadioGroup1, 0);
    ASSERT_EQ(f.Notebook1.ActivePage(), "system");
    if (close) {
      f.Close();
    } else {
      QTest::mouseClick(f.Button22.Widget(), Qt::LeftButton);
    }
    EXPECT_EQ(stamps(), before);
    form.reset();
  }
  EXPECT_EQ(ReadText("namae.dll"), "たろう\nはなこ");
  EXPECT_TRUE(services.errors.empty());
}

// 成績 opens while another copy holds the folder's lock, ending a drill: the window waits for it,
// with the busy pointer, and shows the row that copy added meanwhile.
TEST_F(SharedFolderTest, TheResultsWindowWaitsForALockHeldByAnotherCopy) {
  folder.Write(
      "使用状況.csv",
      EncodeCp932(
          "名前,日付,出題種,正解数,時間\r\nたろう,2012/04/09,Q0 たし算(1桁),9,0:01:00\r\n"));
  TForm1& f = Create();
  ShowActive();
  Start("SYSTEM", f.RadioGroup1, 0);
  ASSERT_EQ(f.Notebook1.ActivePage(), "system");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    // Whatever lock the program takes, its file is made as the program makes it.
    const int fd = open(folder.File(FolderLock::kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd < 0 || fcntl(fd, F_OFD_SETLK, &lock) != 0 || write(ready[1], "y", 1) != 1) _exit(2);
    usleep(400 * 1000);
    const std::string row = EncodeCp932("はなこ,2012/04/09,Q0 たし算(1桁),7,0:01:10\r\n");
    const int log = open(folder.File("使用状況.csv").c_str(), O_WRONLY | O_APPEND);
    _exit(log >= 0 && write(log, row.data(), row.size()) == static_cast<ssize_t>(row.size()) ? 0
                                                                                             : 3);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);

  int rows = -1;
  Clock::duration shownAfter{};
  const auto begin = Clock::now();
  // The wait lets timers run, so the window is looked for until it is there.
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    shownAfter = Clock::now() - begin;
    rows = dialog->findChild<QTableView*>("table")->model()->rowCount();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  poll.start();
  services.events.clear();
  QTest::mouseClick(f.Button26.Widget(), Qt::LeftButton);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_GE(shownAfter, milliseconds(350));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(BusyEvents(), (std::vector<std::string>{"busy", "busy end"}));
  EXPECT_TRUE(services.errors.empty());
}

// A teacher's 保存 in one copy stands when another copy, opened before it, closes.
TEST_F(SharedFolderTest, ATeachersSaveInOneWindowStandsWhenAnotherCloses) {
  TForm1& f = Create();
  ShowActive();
  UnitVars otherVars;
  auto other = std::make_unique<TForm1>(otherVars);
  Start("SYSTEM", f.RadioGroup1, 0);
  ASSERT_EQ(f.Notebook1.ActivePage(), "system");
  f.RadioGroup2.SetItemIndex(1);
  f.RadioGroup5.SetItemIndex(1);
  QTest::mouseClick(f.Button22.Widget(), Qt::LeftButton);
  EXPECT_EQ(folder.Read("Setting.ini"), "1\r\n1\r\n0\r\n");
  other->Close();
  other.reset();
  EXPECT_EQ(folder.Read("Setting.ini"), "1\r\n1\r\n0\r\n");
  // A copy whose own settings changed still writes them when it closes.
  UnitVars thirdVars;
  TForm1 third(thirdVars);
  third.RadioGroup6.SetItemIndex(1);
  third.Close();
  EXPECT_EQ(folder.Read("Setting.ini"), "1\r\n1\r\n1\r\n");
}

// Names that the names file would give back in another form are used in that form from the
// start, so the record file, the names file and the log agree, and the name picked from the
// list next time finds the same record file. A name whose form is no file name is refused.
TEST_F(SharedFolderTest, ANameIsUsedInTheFormTheFilesGiveBack) {
  TForm1& f = Create();
  ShowActive();
  Drill("ゆ\u301C", f.RadioGroup1, 0, 9, 6, 0);
  EXPECT_EQ(f.Notebook1.ActivePage(), "work");
  EXPECT_EQ(f.ComboBox1.Text(), "ゆ\uFF5E");
  EXPECT_EQ(folder.Read("namae.dll"), "\x82\xE4\x81\x60\r\n");
  EXPECT_TRUE(folder.Exists("ゆ\uFF5E,2012-04-09.txt"));
  EXPECT_EQ(SplitLines(ReadText("使用状況.csv"))[1],
            "ゆ\uFF5E,2012/04/09,Q0 たし算(1桁),10,0:00:53");
  QTest::mouseClick(f.Button3.Widget(), Qt::LeftButton);
  ASSERT_EQ(f.ComboBox1.Items().Count(), 1);
  Drill(f.ComboBox1.Items()[0], f.RadioGroup1, 0, 9, 7, 0);
  EXPECT_EQ(SplitLines(ReadText("ゆ\uFF5E,2012-04-09.txt")).size(), 8u);
  EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"Setting.ini", "namae.dll",
                                                      "ゆ\uFF5E,2012-04-09.txt", "使用状況.csv"}));

  QTest::mouseClick(f.Button3.Widget(), Qt::LeftButton);
  const auto before = Snapshot();
  Start("A\u00A5", f.RadioGroup1, 0);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text,
            "ファイル " + folder.File("A\u00A5,2012-04-09.txt") + " を作成できません.");
  EXPECT_EQ(f.Notebook1.ActivePage(), "kidou");
  EXPECT_EQ(Snapshot(), before);
}

// Another copy of the same child finished a drill after this one and before this one's review:
// the review's group says which drill it redoes.
TEST_F(SharedFolderTest, AReviewAfterAnotherCopysBlockNamesItsDrill) {
  TForm1& f = Create();
  ShowActive();
  Start("たろう", f.RadioGroup1, 0);
  std::vector<Problem> missed;
  for (int q = 1; q <= 10; ++q) {
    if (q == 10) SetClock(2012, 4, 9, 9, 6, 0);
    if (q == 4) {
      missed.push_back(vars.Current);
      AnswerWrong();
    } else {
      AnswerRight();
    }
  }
  ASSERT_EQ(f.Notebook1.ActivePage(), "work");
  // The other copy's drill, from 9:05:30 to 9:06:30.
  UnitVars otherVars;
  TForm1 other(otherVars);
  SetClock(2012, 4, 9, 9, 5, 30);
  StartIn(other, "たろう", 1);
  SetClock(2012, 4, 9, 9, 6, 30);
  for (int q = 1; q <= 10; ++q) {
    const std::string answer = std::to_string(otherVars.Current.Answer);
    Dispatch([&] { other.SubmitAnswer(answer, TForm1::AnswerSource::Keyboard); });
  }
  const std::vector<std::string> before = SplitLines(ReadText("たろう,2012-04-09.txt"));
  ASSERT_EQ(before.back(), "1 繰り上がり : 全10問中 10問正解");

  SetClock(2012, 4, 9, 9, 7, 0);
  f.Button27.SetFocus();
  QTest::keyClick(f.Button27.Widget(), Qt::Key_Return);
  SetClock(2012, 4, 9, 9, 7, 20);
  AnswerRight();
  std::vector<std::string> expected = before;
  for (const char* line : {"=============================", "なおし 対象 開始 2012/04/09 9:05:07",
                           "なおし 開始 2012/04/09 9:07:00", "なおし 使用時間 0:00:20",
                           "0 たし算(1桁) : なおし 1問中 1問正解"}) {
    expected.emplace_back(line);
  }
  EXPECT_EQ(SplitLines(ReadText("たろう,2012-04-09.txt")), expected);
  EXPECT_TRUE(services.errors.empty());
}

// Whatever stands in a file's place that is not a regular file (a pipe, a folder, a symbolic
// link into the folder or out of it, a device) is refused at once with the error box, and
// nothing is written, read from it or copied.
struct NotAFile {
  const char* name;
  std::function<void(const TempFolder&, const std::string& path)> make;
};

const NotAFile kNotAFile[] = {
    {"Pipe", [](const TempFolder&, const std::string& p) { mkfifo(p.c_str(), 0666); }},
    {"Folder", [](const TempFolder&, const std::string& p) { fs::create_directory(p); }},
    {"LinkInside",
     [](const TempFolder& f, const std::string& p) {
       f.Write("inside", "たろう\r\n");
       fs::create_symlink(f.File("inside"), p);
     }},
    {"LinkOutside",
     [](const TempFolder& f, const std::string& p) {
       fs::create_directory(f.File("elsewhere"));
       f.Write("elsewhere/outside", "0\r\n1\r\n0\r\n");
       fs::create_symlink(f.File("elsewhere/outside"), p);
     }},
    {"LinkToADevice",
     [](const TempFolder&, const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    // A device node itself can be made only by the superuser, as CI runs.
    {"Device",
     [](const TempFolder& f, const std::string& p) {
       if (mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) mkfifo(p.c_str(), 0666);
       (void)f;
     }},
};

// Each of the program's files, and what makes the program read or write it.
class NotAFileTest;
struct FileUse {
  const char* name;
  const char* file;
  const char* message;  // "は開けません" or "を作成できません"
  std::function<void(NotAFileTest&, TForm1&)> use;
};

class NotAFileTest : public SharedFolderTest,
                     public ::testing::WithParamInterface<std::tuple<FileUse, NotAFile>> {
 public:
  using DrillTest::Drill;
  using DrillTest::Start;
  std::string SummaryPath() const { return folder.File("成績一覧.csv"); }
};

TEST_P(NotAFileTest, IsRefusedAtOnceWithNothingWritten) {
  const auto& [use, thing] = GetParam();
  TForm1& f = Create();
  ShowActive();
  const std::string path = folder.File(use.file);
  fs::remove(path);
  thing.make(folder, path);
  const auto before = Snapshot();
  const auto begin = Clock::now();
  use.use(*this, f);
  EXPECT_LT(Clock::now() - begin, std::chrono::seconds(1));
  ASSERT_FALSE(services.errors.empty());
  EXPECT_EQ(services.errors[0].text, "ファイル " + path + " " + use.message + ".");
  EXPECT_NE(f.Notebook1.ActivePage(), "dsp");
  EXPECT_EQ(Snapshot(), before);
}

const FileUse kUses[] = {
    {"RecordAtTheStart", "P,2012-04-09.txt", "は開けません",
     [](NotAFileTest& t, TForm1& f) { t.Start("P", f.RadioGroup1, 0); }},
    // A drill whose row could not be added does not start: no name, no record is written.
    {"UsageLogAtTheStart", "使用状況.csv", "を作成できません",
     [](NotAFileTest& t, TForm1& f) { t.Start("P", f.RadioGroup1, 0); }},
    {"NamesAtTheReset", "namae.dll", "は開けません",
     [](NotAFileTest&, TForm1& f) { Dispatch([&] { f.Button3Click(&f.Button3); }); }},
    {"SettingsAtTheReset", "Setting.ini", "は開けません",
     [](NotAFileTest&, TForm1& f) { Dispatch([&] { f.Button3Click(&f.Button3); }); }},
    {"SampleFile", "Sample.txt", "を作成できません",
     [](NotAFileTest& t, TForm1& f) {
       t.Start("SYSTEM", f.RadioGroup1, 0);
       QTest::mouseClick(f.Button24.Widget(), Qt::LeftButton);
     }},
    {"LockAtTheStart", FolderLock::kLockFileName, "を作成できません",
     [](NotAFileTest& t, TForm1& f) { t.Start("P", f.RadioGroup1, 0); }},
    {"UsageLogForTheResults", "使用状況.csv", "は開けません",
     [](NotAFileTest& t, TForm1& f) {
       t.Start("SYSTEM", f.RadioGroup1, 0);
       QTest::mouseClick(f.Button26.Widget(), Qt::LeftButton);
     }},
    {"Summary", "成績一覧.csv", "を作成できません",
     [](NotAFileTest& t, TForm1& f) {
       ResultsWindow window(f, results::ParseUsageLog(""), results::Date{2012, 4, 9},
                            t.SummaryPath());
       window.Show();
       QTest::mouseClick(window.Widget()->findChild<QPushButton*>("save"), Qt::LeftButton);
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, NotAFileTest,
                         ::testing::Combine(::testing::ValuesIn(kUses),
                                            ::testing::ValuesIn(kNotAFile)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
