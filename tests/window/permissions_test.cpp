// SPDX-License-Identifier: MIT
// A file its owner made read-only is never replaced: every kind of write refuses it with the
// error box that names it, and leaves it as it was. Permissions do not stop the superuser, so
// these tests run as an ordinary user (their names end in AsOrdinaryUser).
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/window/drill_fixture.h"

namespace {

class ReadOnlyTargetTest : public DrillTest {
 public:
  using DrillTest::Drill;
  using DrillTest::folder;
  using DrillTest::Start;
  TForm1& F() { return *form; }
  void Press(TButton& b) { QTest::mouseClick(b.Widget(), Qt::LeftButton); }
};

struct Target {
  const char* name;
  const char* file;
  std::string bytes;
  std::function<void(ReadOnlyTargetTest&)> write;  // what tries to write it
};

class ReadOnlyTarget : public ReadOnlyTargetTest, public ::testing::WithParamInterface<Target> {};

TEST_P(ReadOnlyTarget, IsRefusedAndKeptAsItWasAsOrdinaryUser) {
  ASSERT_ORDINARY_USER();
  const Target& t = GetParam();
  folder.Write(t.file, t.bytes);
  const std::string path = folder.File(t.file);
  chmod(path.c_str(), 0444);
  Create();
  ShowActive();
  t.write(*this);
  ASSERT_FALSE(services.errors.empty());
  EXPECT_EQ(services.errors.back().text, "ファイル " + path + " を作成できません.");
  EXPECT_EQ(folder.Read(t.file), t.bytes);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(st.st_uid, geteuid());
}

const auto kToTheTeachersPage = [](ReadOnlyTargetTest& t) {
  t.Start("SYSTEM", t.F().RadioGroup1, 0);
};

INSTANTIATE_TEST_SUITE_P(
    Writes, ReadOnlyTarget,
    ::testing::Values(Target{"SettingsOnClose", "Setting.ini", "0\r\n0\r\n0\r\n",
                             [](ReadOnlyTargetTest& t) {
                               // Closing writes only settings that changed.
                               t.F().RadioGroup2.SetItemIndex(1);
                               t.F().Close();
                             }},
                      Target{"SettingsOnSave", "Setting.ini", "0\r\n0\r\n0\r\n",
                             [](ReadOnlyTargetTest& t) {
                               kToTheTeachersPage(t);
                               t.F().Memo2.Lines().Clear();
                               // Settings that would not change the file leave it alone.
                               t.F().RadioGroup2.SetItemIndex(1);
                               t.Press(t.F().Button22);
                             }},
                      Target{"NamesOnANewName", "namae.dll", "taro\r\n",
                             [](ReadOnlyTargetTest& t) {
                               t.Start("hanako", t.F().RadioGroup1, 0);
                               EXPECT_EQ(t.F().Notebook1.ActivePage(), "kidou");
                             }},
                      Target{"NamesOnSave", "namae.dll", "taro\r\n",
                             [](ReadOnlyTargetTest& t) {
                               kToTheTeachersPage(t);
                               t.F().Memo2.Lines().Add("hanako");
                               t.Press(t.F().Button22);
                             }},
                      Target{"RecordAtTheStart", "P,2012-04-09.txt", "P,2012-04-09\r\n",
                             [](ReadOnlyTargetTest& t) {
                               t.Start("P", t.F().RadioGroup1, 0);
                               EXPECT_EQ(t.F().Notebook1.ActivePage(), "kidou");
                             }},
                      // A drill whose row could not be added does not start.
                      Target{"UsageLogAtTheStart", "使用状況.csv",
                             "名前,日付,出題種,正解数,時間\r\n",
                             [](ReadOnlyTargetTest& t) {
                               t.Start("P", t.F().RadioGroup1, 0);
                               EXPECT_EQ(t.F().Notebook1.ActivePage(), "kidou");
                               EXPECT_FALSE(t.folder.Exists("namae.dll"));
                               EXPECT_FALSE(t.folder.Exists("P,2012-04-09.txt"));
                             }},
                      Target{"SampleFile", "Sample.txt", "old\r\n",
                             [](ReadOnlyTargetTest& t) {
                               kToTheTeachersPage(t);
                               t.Press(t.F().Button24);
                             }}),
    [](const ::testing::TestParamInfo<Target>& info) { return info.param.name; });

}  // namespace
