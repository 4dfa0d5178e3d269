// SPDX-License-Identifier: MIT
// Files survive a killed process and a full disk: the usage log is the old one or the old one
// with the whole new row after a kill at any moment of the drill's end, and every kind of write
// that meets a full disk says which file failed, leaves the old file as it was and leaves no
// temporary file behind.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "platform/folder_lock.h"
#include "platform/textfile.h"
#include "tests/window/drill_fixture.h"

namespace {

// Files in the folder whose names start with a dot: the temporary files of a safe replacement
// (the lock file is meant to stay).
std::vector<std::string> Temporaries(const TempFolder& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.' && name != FolderLock::kLockFileName) found.push_back(name);
  }
  return found;
}

void RemoveTemporaries(const TempFolder& folder) {
  for (const std::string& name : Temporaries(folder))
    std::filesystem::remove(folder.File(name));
}

class CrashSafetyTest : public DrillTest {
 protected:
  // Runs the step in a child process and returns its exit status.
  static int InChild(const std::function<int()>& step) {
    const pid_t pid = fork();
    if (pid == 0) _exit(step());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }
};

TEST_F(CrashSafetyTest, AKilledRewriteLeavesTheOldLogOrTheNewOne) {
  // Several megabytes of rows, as a year in a classroom leaves them.
  std::string log = "名前,日付,出題種,正解数,時間\r\n";
  for (int i = 0; log.size() < 4'000'000; ++i)
    log += "たなか" + std::to_string(i % 50) + ",2012/04/08,Q0 たし算(1桁),10,0:01:00\r\n";
  const std::string oldBytes = EncodeCp932(log);
  const std::string newBytes =
      oldBytes + EncodeCp932("Aさん,2012/04/09,Q0 たし算(1桁),7,0:01:23\r\n");
  folder.Write("使用状況.csv", oldBytes);
  TForm1& f = Create();
  f.ComboBox1.SetText("Aさん");
  f.Panel5.SetCaption("0 たし算(1桁)");
  vars.CorrectCount = 7;
  vars.ElapsedTime = 83.0 / 86400;

  // How long one whole rewrite takes here, so that the kills fall before, in and after it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(InChild([&] { return Dispatch([&] { f.AppendUsageLog(); }) ? 0 : 1; }), 0);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(folder.Read("使用状況.csv"), newBytes);
  folder.Write("使用状況.csv", oldBytes);

  std::mt19937 random(20261216);
  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(took) * 5 / 4;
  std::uniform_int_distribution<long> delay(0, longest.count());
  int old = 0, fresh = 0, leftovers = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(Dispatch([&] { f.AppendUsageLog(); }) ? 0 : 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string now = folder.Read("使用状況.csv");
    ASSERT_TRUE(now == oldBytes || now == newBytes)
        << "kill " << kill << ": " << now.size() << " bytes";
    if (now == newBytes) {
      ++fresh;
      folder.Write("使用状況.csv", oldBytes);
    } else {
      ++old;
    }
    leftovers += static_cast<int>(Temporaries(folder).size());
    RemoveTemporaries(folder);
  }
  // Both outcomes happened, so the kills did land on the rewrite.
  EXPECT_GT(old, 0);
  EXPECT_GT(fresh, 0);
  RecordProperty("kept_old", old);
  RecordProperty("new", fresh);
  RecordProperty("leftover_temporaries", leftovers);
}

// One kind of write, made on a disk that is full after a few bytes.
struct FullDiskCase {
  const char* name;
  const char* file;                      // the file the write replaces
  std::function<void(TForm1&)> prepare;  // in the test's process, before the disk fills
  std::function<void(TForm1&)> write;    // in the child, on the full disk
};

class FullDiskTest : public CrashSafetyTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, ReportsTheFileAndKeepsTheOldOne) {
  const FullDiskCase& c = GetParam();
  folder.Write("namae.dll", EncodeCp932("たろう\r\nはなこ\r\n"));
  folder.Write("Setting.ini", "1\r\n0\r\n0\r\n");
  folder.Write("使用状況.csv",
               EncodeCp932("名前,日付,出題種,正解数,時間\r\nX,2012/04/08,Q1 x,3,0:00:10\r\n"));
  folder.Write("Aさん,2012-04-09.txt",
               EncodeCp932("Aさん,2012-04-09\r\n開始 2012/04/09 8:00:00\r\n"
                           "使用時間 0:01:00\r\n0 たし算(1桁) : 全10問中 10問正解\r\n"));
  folder.Write("Sample.txt", "old sample\r\n");
  TForm1& f = Create();
  ShowActive();
  f.ComboBox1.SetText("Aさん");
  f.RadioGroup1.SetItemIndex(0);
  f.Panel5.SetCaption("0 たし算(1桁)");
  if (c.prepare) c.prepare(f);
  const std::string before = folder.Read(c.file);

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const int status = InChild([&] {
    close(pipeFds[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    services.errors.clear();
    Dispatch([&] { c.write(f); });
    const std::string text = services.errors.empty() ? "" : services.errors[0].text;
    if (write(pipeFds[1], text.data(), text.size()) < 0) return 2;
    return 0;
  });
  close(pipeFds[1]);
  std::string reported;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    reported.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(reported, "ファイル " + folder.File(c.file) + " を作成できません.");
  EXPECT_EQ(folder.Read(c.file), before);
  EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
}

std::string FullDiskName(const ::testing::TestParamInfo<FullDiskCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FullDiskTest,
    ::testing::Values(
        FullDiskCase{"Record", "Aさん,2012-04-09.txt", [](TForm1& f) { f.BeginRecord(); },
                     [](TForm1& f) { f.FinishRecord(); }},
        FullDiskCase{"UsageLog", "使用状況.csv", nullptr, [](TForm1& f) { f.AppendUsageLog(); }},
        FullDiskCase{"Names", "namae.dll", nullptr,
                     [](TForm1& f) {
                       f.ComboBox1.SetText("じろう");
                       f.RememberName();
                     }},
        // Settings the file already holds would write nothing.
        FullDiskCase{"Settings", "Setting.ini", [](TForm1& f) { f.RadioGroup2.SetItemIndex(0); },
                     [](TForm1& f) { f.Action4Execute(&f.Action4); }},
        FullDiskCase{"NamesFromTheTeachersPage", "namae.dll",
                     [](TForm1& f) {
                       f.ComboBox1.SetText("SYSTEM");
                       f.Button2Click(&f.Button2);
                       f.Memo2.SetText("a\r\nb\r\nc\r\n");
                     },
                     [](TForm1& f) { f.Button22Click(&f.Button22); }},
        FullDiskCase{"SampleFile", "Sample.txt", nullptr,
                     [](TForm1& f) { f.Button24Click(&f.Button24); }}),
    FullDiskName);

}  // namespace
