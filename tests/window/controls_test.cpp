// SPDX-License-Identifier: MIT
// The stand-in controls on their own: key codes and change notices of the text field, the
// error dispatcher, the text box's lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/edit.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/memo.h"
#include "platform/resources.h"
#include "platform/widgets.h"
#include "tests/support/fake_services.h"

namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.executablePath = "/opt/school/mirupa.exe";
    SetServices(&services);
    form.SetFixedClientSize(300, 200);
    edit.SetParent(&form);
    edit.SetBounds(10, 10, 120, 30);
    memo.SetParent(&form);
    memo.SetBounds(10, 50, 200, 100);
    form.Show();
    QApplication::setActiveWindow(form.Widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    edit.SetFocus();
  }
  void TearDown() override { SetServices(nullptr); }

  FakeServices services;
  TForm form;
  TEdit edit;
  TMemo memo;
};

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::vector<char32_t> delivered;  // empty: the handler is not called
};

TEST_F(ControlsTest, KeyHandlerSeesTheCharacterCodeBeforeTheFieldApplies) {
  const KeyCase cases[] = {
      {Qt::Key_5, Qt::NoModifier, {U'5'}},      {Qt::Key_Minus, Qt::NoModifier, {U'-'}},
      {Qt::Key_A, Qt::NoModifier, {U'a'}},      {Qt::Key_Space, Qt::NoModifier, {32}},
      {Qt::Key_Return, Qt::NoModifier, {13}},   {Qt::Key_Enter, Qt::KeypadModifier, {13}},
      {Qt::Key_Backspace, Qt::NoModifier, {8}}, {Qt::Key_Escape, Qt::NoModifier, {27}},
      {Qt::Key_C, Qt::ControlModifier, {3}},    {Qt::Key_V, Qt::ControlModifier, {22}},
      {Qt::Key_X, Qt::ControlModifier, {24}},   {Qt::Key_Z, Qt::ControlModifier, {26}},
      {Qt::Key_Delete, Qt::NoModifier, {}},     {Qt::Key_Home, Qt::NoModifier, {}},
      {Qt::Key_Left, Qt::NoModifier, {}},       {Qt::Key_Insert, Qt::ShiftModifier, {}},
  };
  for (const KeyCase& c : cases) {
    std::vector<char32_t> seen;
    std::string textWhenSeen = "unset";
    edit.SetText("12");
    edit.OnKeyPress = [&](char32_t& key) {
      seen.push_back(key);
      textWhenSeen = edit.Text();
    };
    QTest::keyClick(edit.Widget(), c.key, c.modifiers);
    EXPECT_EQ(seen, c.delivered) << "key " << c.key;
    if (!c.delivered.empty()) {
      EXPECT_EQ(textWhenSeen, "12") << "key " << c.key;
    }
  }
}

TEST_F(ControlsTest, ChangeHandlerRunsAfterEveryChangeButNotForTheSameText) {
  std::vector<std::string> changes;
  edit.OnChange = [&] { changes.push_back(edit.Text()); };
  edit.SetText("");
  QTest::keyClicks(edit.Widget(), "12");
  edit.SetText("9");
  edit.SetText("9");
  QTest::keyClick(edit.Widget(), Qt::Key_Backspace);
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "9", ""}));
}

TEST_F(ControlsTest, ChangeHandlerMaySetTheTextAgainFromInsideItself) {
  // Dropping the last character on every change empties the field one step at a time.
  int calls = 0;
  edit.OnChange = [&] {
    ++calls;
    std::string t = edit.Text();
    if (!t.empty()) t.pop_back();
    edit.SetText(t);
  };
  edit.SetText("123");
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(static_cast<QLineEdit*>(edit.Widget())->text(), "");
  EXPECT_EQ(calls, 4);
  calls = 0;
  QTest::keyClicks(edit.Widget(), "7");
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(calls, 2);
}

TEST_F(ControlsTest, KeyHandlerThatFailsStopsTheKey) {
  edit.SetText("4");
  static_cast<QLineEdit*>(edit.Widget())->end(false);
  edit.OnKeyPress = [&](char32_t& key) {
    if (key == U'x') throw EConvertError(edit.Text());
  };
  QTest::keyClicks(edit.Widget(), "x2");
  EXPECT_EQ(edit.Text(), "42");
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].text, "'4' は整数ではありません.");
}

// The error box: the title is the executable's name without extension, and a "." follows a
// message whose last character sorts after ".".
TEST_F(ControlsTest, DispatcherShowsEachFailureInTheErrorBox) {
  struct Case {
    std::function<void()> fail;
    std::string shown;
  };
  const Case cases[] = {
      {[] { throw EConvertError("-"); }, "'-' は整数ではありません."},
      {[] { throw EFCreateError("/ro/Sample.txt"); }, "ファイル /ro/Sample.txt を作成できません."},
      {[] { throw EFOpenError("/x/使用状況.csv"); }, "ファイル /x/使用状況.csv は開けません."},
      {[] { throw EListError(-1); }, "リストのインデックスが範囲を超えています (-1)"},
      {[] { throw std::runtime_error("disk gone"); }, "disk gone."},
  };
  for (const Case& c : cases) {
    services.errors.clear();
    bool after = false;
    EXPECT_FALSE(Dispatch([&] {
      c.fail();
      after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(services.errors.size(), 1u);
    EXPECT_EQ(services.errors[0].text, c.shown);
    EXPECT_EQ(services.errors[0].title, "mirupa");
  }
  EXPECT_TRUE(Dispatch([] {}));
}

TEST_F(ControlsTest, AFailingClickReachesTheErrorBoxAndTheLoopGoesOn) {
  TButton button;
  button.SetParent(&form);
  button.SetBounds(150, 10, 60, 30);
  int clicks = 0;
  button.OnClick = [&] {
    ++clicks;
    throw EFOpenError("/a/b");
  };
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(services.errors.size(), 2u);
}

TEST_F(ControlsTest, MemoKeepsWhetherItsTextEndsInALineBreak) {
  const std::pair<std::string, size_t> cases[] = {
      {"", 0}, {"a", 1}, {"a\r\nb", 2}, {"a\r\nb\r\n", 2}, {"\r\n", 1}, {"a\r\n\r\n", 2},
  };
  for (const auto& [text, count] : cases) {
    memo.SetText(text);
    EXPECT_EQ(memo.Text(), text);
    EXPECT_EQ(memo.Lines().Count(), static_cast<int>(count)) << text;
  }
  memo.Lines().Clear();
  memo.Lines().Add("x");
  memo.Lines().Add("");
  EXPECT_EQ(memo.Text(), "x\r\n\r\n");
  EXPECT_THROW(memo.Lines()[2], EListError);
}

TEST_F(ControlsTest, MemoReadsBackWhatTheUserTyped) {
  memo.SetText("あ\r\n");
  memo.SetFocus();
  QTest::keyClicks(memo.Widget(), "xy");
  QTest::keyClick(memo.Widget(), Qt::Key_Return);
  QTest::keyClicks(memo.Widget(), "z");
  EXPECT_EQ(memo.Lines().Lines(), (std::vector<std::string>{"xy", "zあ"}));
  services.clipboard = "p\r\nq";
  memo.PasteFromClipboard();
  EXPECT_EQ(memo.Text(), "xy\r\nzp\r\nqあ\r\n");
}

TEST_F(ControlsTest, ComboBoxReportsEachKeyOnce) {
  TComboBox combo;
  combo.SetParent(&form);
  combo.SetBounds(10, 160, 150, 30);
  std::vector<char32_t> keys;
  combo.OnKeyPress = [&](char32_t& key) { keys.push_back(key); };
  combo.SetText("");
  combo.SetFocus();
  QTest::keyClicks(combo.Widget(), "ab");
  QTest::keyClick(combo.Widget(), Qt::Key_Return);
  EXPECT_EQ(keys, (std::vector<char32_t>{U'a', U'b', 13}));
  EXPECT_EQ(combo.Text(), "ab");
  EXPECT_EQ(combo.Items().Count(), 0);  // Enter adds nothing to the list
}

}  // namespace

namespace {

// A JPEG picture is sized at once and decoded when first needed: what is drawn on it lands on
// its pixels, whichever comes first, and bytes that are no picture change nothing.
TEST_F(ControlsTest, AJpegPictureIsSizedAtOnceAndDecodedBeforeAnyUse) {
  const EmbeddedResource sheet = EmbeddedPicture("mascot.jpg");
  ASSERT_NE(sheet.data, nullptr);
  const QImage expected = QImage::fromData(sheet.data, static_cast<int>(sheet.size), "JPG");
  ASSERT_FALSE(expected.isNull());
  const auto near = [](TColor c, QRgb q) {
    return std::abs(c.Red - qRed(q)) <= 3 && std::abs(c.Green - qGreen(q)) <= 3 &&
           std::abs(c.Blue - qBlue(q)) <= 3;
  };
  for (const bool drawFirst : {false, true}) {
    SCOPED_TRACE(drawFirst ? "drawn on before painted" : "painted first");
    TImage image;
    image.SetParent(&form);
    image.SetBounds(5, 5, 40, 30);
    ASSERT_TRUE(image.LoadJpeg(sheet.data, sheet.size));
    EXPECT_EQ(image.Width(), expected.width());
    EXPECT_EQ(image.Height(), expected.height());
    if (drawFirst) {
      image.Canvas().PenColor = TColor{1, 2, 3};
      image.Canvas().MoveTo(0, 0);
      image.Canvas().LineTo(0, 0);
    } else {
      image.SetVisible(true);
      form.Widget()->repaint();
    }
    const QImage shown = image.Widget()->grab().toImage();
    EXPECT_TRUE(near(image.Canvas().Pixel(100, 100), expected.pixel(100, 100)));
    EXPECT_TRUE(near(image.Canvas().Pixel(303, 171), expected.pixel(303, 171)));
    if (drawFirst) {
      EXPECT_EQ(image.Canvas().Pixel(0, 0), (TColor{1, 2, 3}));
    }
    EXPECT_EQ(shown.pixel(100, 100), expected.pixel(100, 100) | 0xFF000000u);

    // Bytes that are no JPEG picture leave the picture and its size as they were.
    const std::string garbage = "not a picture at all";
    EXPECT_FALSE(
        image.LoadJpeg(reinterpret_cast<const unsigned char*>(garbage.data()), garbage.size()));
    EXPECT_FALSE(image.LoadJpeg(sheet.data, 20));  // broken off inside the header
    EXPECT_EQ(image.Width(), expected.width());
    EXPECT_TRUE(near(image.Canvas().Pixel(100, 100), expected.pixel(100, 100)));
  }
}

}  // namespace

namespace {

// A positive font height is the character cell's: the text takes the largest pixel size whose
// cell is no higher. The canvas measures the sizes it tries on copies of one loaded font; they
// must agree with the fonts themselves, face by face and size by size.
TEST_F(ControlsTest, TextOfACellHeightTakesTheLargestSizeWhoseCellFits) {
  TImage image;
  image.SetBounds(0, 0, 10, 10);
  TCanvas& canvas = image.Canvas();
  const QString digits = QStringLiteral("0123456789");
  for (const char* face : {kUiFace, "DejaVu Sans"}) {
    for (int height = 0; height <= 90; ++height) {
      SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
      // One size after another from the height down, as the definition reads.
      QFont font(QtFamily(face));
      font.setStyleStrategy(QFont::NoAntialias);  // the canvas draws without smoothing
      int size = height > 0 ? height : 12;
      font.setPixelSize(size);
      while (size > 1 && QFontMetrics(font).height() > height)
        font.setPixelSize(--size);
      canvas.FontFace = face;
      canvas.FontHeight = height;
      EXPECT_EQ(canvas.TextWidth("0123456789"), QFontMetrics(font).horizontalAdvance(digits));
    }
  }
}

}  // namespace
