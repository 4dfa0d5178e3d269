// SPDX-License-Identifier: MIT
// The teacher's route to the administration page and the sample problem file written there.
#include <unistd.h>

#include <filesystem>

#include "platform/cp932.h"
#include "platform/textfile.h"
#include "tests/unit/problems/expression_reader.h"
#include "tests/window/form_fixture.h"

namespace {

using SampleFileTest = FormTest;

// The saved-file message is this head, then the folder path, then a closing phrase, and the
// trailing CR is the only break between its two lines.
const std::string kSavedMessageHead =
    "プログラム本体と同じフォルダー内に｢Sample.txt｣という名前のファイルで保存しました。\r";

// Joins the items of the three kind groups in this order, and the file is checked against the same
// order, so reordering the groups here would misplace every label check.
std::vector<std::string> AllLabels(TForm1& f) {
  std::vector<std::string> labels;
  for (TRadioGroup* g : {&f.RadioGroup1, &f.RadioGroup3, &f.RadioGroup4}) {
    labels.insert(labels.end(), g->Items().begin(), g->Items().end());
  }
  return labels;
}

// Checks the file's bytes: code page 932, CR LF after every line, 29 labels each followed by
// ten problems whose text reads as the answer written after it.
void ExpectSampleFile(const std::string& bytes, const std::vector<std::string>& labels) {
  // The size check has to come first, because substr(size - 2) on a shorter string would throw
  // instead of failing the test.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // Decoding and then encoding again returns the same bytes only if every byte sequence in the
  // file belongs to the character set.
  const std::string text = DecodeCp932(bytes);
  EXPECT_EQ(EncodeCp932(text), bytes);
  EXPECT_EQ(text.find("\xED\xB2"), std::string::npos) << "bytes that are not code page 932";
  size_t lineBreaks = 0;
  // Counts on the raw bytes, stopping one short so that bytes[i + 1] stays in range, and requires
  // each CR to be followed by LF.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      EXPECT_EQ(bytes[i + 1], '\n');
      ++lineBreaks;
    }
  }
  const std::vector<std::string> lines = SplitLines(text);
  // 319 is 29 kinds times 11 lines: one label line followed by ten problem lines.
  ASSERT_EQ(lines.size(), 319u);
  // The number of CR LF pairs must equal the number of lines, so no line is left without its
  // break.
  EXPECT_EQ(lineBreaks, 319u);
  for (size_t k = 0; k < 29; ++k) {
    EXPECT_EQ(lines[k * 11], labels[k]);
    for (size_t j = 1; j <= 10; ++j) {
      const std::string& line = lines[k * 11 + j];
      SCOPED_TRACE(labels[k] + " / " + line);
      // Every problem line is indented by two spaces, and the expression starts right after them.
      ASSERT_EQ(line.substr(0, 2), "  ");
      const size_t eq = line.find(" = ");
      ASSERT_NE(eq, std::string::npos);
      // A second " = " would make the split point ambiguous, so exactly one is required.
      EXPECT_EQ(line.find(" = ", eq + 1), std::string::npos);
      // For a line like "  3 + 4 = 7", eq is 7, so the expression is substr(2, 5) = "3 + 4" and
      // the answer is substr(10) = "7".
      const Reading r = ReadExpression(line.substr(2, eq - 2));
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(std::to_string(r.value), line.substr(eq + 3));
    }
  }
}

// A kind selection and some memo text are set first, so the test can see that the write clears
// both.
TEST_F(SampleFileTest, WritesTenProblemsOfEveryKindAndClearsTheSelection) {
  TForm1& f = Create();
  f.RadioGroup3.SetItemIndex(4);
  f.Memo1.Lines().Add("the record on show");
  f.Button24.Click();

  ExpectSampleFile(folder.Read("Sample.txt"), AllLabels(f));
  EXPECT_EQ(f.RadioGroup1.ItemIndex(), -1);
  EXPECT_EQ(f.RadioGroup3.ItemIndex(), -1);
  EXPECT_EQ(f.RadioGroup4.ItemIndex(), -1);
  EXPECT_EQ(f.Memo1.Lines().Count(), 0);
  ASSERT_EQ(services.messages.size(), 1u);
  // The message ends with the program's folder, which is the same folder the sample file was read
  // from.
  EXPECT_EQ(services.messages[0].text, kSavedMessageHead + folder.Path() + "にあります。");
  EXPECT_EQ(services.messages[0].title, "mirupa");
  // The corner brackets are the half-width ones, single bytes in the file's character set.
  EXPECT_NE(EncodeCp932(services.messages[0].text).find("\xA2Sample.txt\xA3"), std::string::npos);
  EXPECT_TRUE(services.errors.empty());
}

TEST_F(SampleFileTest, MiddleSchoolKindsAreWrittenWhileTheirGroupIsDisabled) {
  // A third settings line of 1 disables the middle-school group, yet the file must still hold all
  // 29 kinds.
  folder.Write("Setting.ini", "0\r\n0\r\n1\r\n");
  TForm1& f = Create();
  ASSERT_FALSE(f.RadioGroup4.Enabled());
  f.Button24.Click();
  ExpectSampleFile(folder.Read("Sample.txt"), AllLabels(f));
}

TEST_F(SampleFileTest, ASecondPressWritesNewProblems) {
  TForm1& f = Create();
  f.Button24.Click();
  const std::string first = folder.Read("Sample.txt");
  f.Button24.Click();
  const std::string second = folder.Read("Sample.txt");
  ExpectSampleFile(second, AllLabels(f));
  // The two files differ, which shows that each press draws its problems afresh instead of
  // rewriting the same ones.
  EXPECT_NE(first, second);
  EXPECT_EQ(services.messages.size(), 2u);
}

TEST_F(SampleFileTest, AFolderThatCannotBeWrittenKeepsTheProblemsOnScreen) {
  TForm1& f = Create();
  // The window is shown and active so that the real mouse click below reaches the button.
  ShowActive();
  // The folder is read from the hidden label whenever a path is made.
  const std::string missing = folder.Path() + "gone/";
  // Pointing the hidden folder label at a subfolder that doesn't exist makes the file creation
  // fail.
  f.Label2.SetCaption(missing);
  QTest::mouseClick(f.Button24.Widget(), Qt::LeftButton);

  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + missing + "Sample.txt を作成できません.");
  // On failure the 319 generated lines stay in the memo and the kind selection is not cleared,
  // unlike after a successful save.
  EXPECT_EQ(f.Memo1.Lines().Count(), 319);
  EXPECT_EQ(f.RadioGroup4.ItemIndex(), 7);
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(SampleFileTest, AReadOnlyFolderKeepsItsOldSampleFileAsOrdinaryUser) {
  // Only runs as an ordinary user, because permission bits don't stop a privileged user from
  // writing.
  ASSERT_ORDINARY_USER();
  TForm1& f = Create();
  folder.Write("Sample.txt", "old");
  std::filesystem::permissions(
      folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Dispatch([&] { f.Button24.Click(); });
  // Write permission is restored before any assertion, so a failed ASSERT can't leave the folder
  // unwritable for cleanup.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "ファイル " + folder.Path() + "Sample.txt を作成できません.");
  // The failed press leaves the earlier file's bytes in place.
  EXPECT_EQ(folder.Read("Sample.txt"), "old");
  EXPECT_EQ(f.RadioGroup4.ItemIndex(), 7);
}

}  // namespace
