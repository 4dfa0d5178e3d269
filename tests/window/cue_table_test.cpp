// SPDX-License-Identifier: MIT
// Every event that sounds, and the ones that must stay silent, as one table: what the fake
// services were asked to play during each event alone. A silent event also shows that its
// handler ran and chose the silence, so that a handler never reached fails its row too.
#include <QApplication>
#include <QClipboard>

#include "tests/window/drill_fixture.h"

namespace {

class CueTable : public DrillTest {
 public:
  using DrillTest::Answer;
  using DrillTest::AnswerRight;
  using DrillTest::AnswerWrong;
  using DrillTest::Start;
  using DrillTest::Type;
  TForm1& F() { return *form; }
  FakeServices& Services() { return services; }
  TempFolder& Folder() { return folder; }
  UnitVars& Vars() { return vars; }
  void Click(TButton& b) { QTest::mouseClick(b.Widget(), Qt::LeftButton); }
  void Key(Qt::Key key) { QTest::keyClick(form->Edit1.Widget(), key); }
  void StartKeypad() {
    form->RadioGroup2.SetItemIndex(1);
    Start("Aさん", form->RadioGroup1, 0);
  }
  void AnswerNine() {
    for (int q = 1; q <= 9; ++q)
      AnswerRight();
  }
};

struct Event {
  const char* name;
  std::function<void(CueTable&)> before;  // what leads up to the event, its sounds not counted
  std::function<void(CueTable&)> event;
  std::vector<std::string> cues;
  // For an event that plays nothing: what its handler did instead, checked after it.
  std::function<void(CueTable&)> silentBecause = nullptr;
};

// A failing row names itself rather than its bytes.
void PrintTo(const Event& event, std::ostream* os) {
  *os << event.name;
}

class CueTableTest : public CueTable, public ::testing::WithParamInterface<Event> {};

TEST_P(CueTableTest, PlaysWhatTheEventCallsFor) {
  Create();
  ShowActive();
  if (GetParam().before) GetParam().before(*this);
  services.cues.clear();
  GetParam().event(*this);
  EXPECT_EQ(services.cues, GetParam().cues);
  // No cue is what a handler that never ran plays as well.
  ASSERT_TRUE(!GetParam().cues.empty() || GetParam().silentBecause) << "a silent row says why";
  if (GetParam().silentBecause) GetParam().silentBecause(*this);
}

std::string EventName(const ::testing::TestParamInfo<Event>& info) {
  return info.param.name;
}

using V = std::vector<std::string>;
const auto kStart = [](CueTable& t) { t.Start("Aさん", t.F().RadioGroup1, 0); };
// The handler's message was the one thing the event showed.
const auto kSaid = [](std::string text) {
  return [text](CueTable& t) {
    ASSERT_EQ(t.Services().messages.size(), 1u);
    EXPECT_EQ(t.Services().messages[0].text.substr(0, text.size()), text);
  };
};
// The keypad's first key after a layout key: 1 in the telephone layout, 7 in the calculator's.
const auto kFirstKey = [](std::string caption) {
  return [caption](CueTable& t) { EXPECT_EQ(t.F().Button4.Caption(), caption); };
};

INSTANTIATE_TEST_SUITE_P(
    Events, CueTableTest,
    ::testing::Values(
        Event{"ResetAfterADrill", kStart, [](CueTable& t) { t.Click(t.F().Button3); }, V{"CH"}},
        Event{"AcceptedStart", nullptr, kStart, V{"PU", "PU"}},
        Event{"StartWithoutAName", nullptr, [](CueTable& t) { t.Start("", t.F().RadioGroup1, 0); },
              V{}, kSaid("なまえを入力して下さい。")},
        Event{"StartWithoutAKind", nullptr,
              [](CueTable& t) {
                t.F().ComboBox1.SetText("Aさん");
                t.Click(t.F().Button2);
              },
              V{}, kSaid("問題の種類をえらんでください。")},
        Event{"WayToTheTeachersPage", nullptr,
              [](CueTable& t) { t.Start("SYSTEM", t.F().RadioGroup1, 0); }, V{},
              [](CueTable& t) { EXPECT_EQ(t.F().Notebook1.ActivePage(), "system"); }},
        Event{"SampleFileOnTheTeachersPage",
              [](CueTable& t) { t.Start("SYSTEM", t.F().RadioGroup1, 0); },
              [](CueTable& t) { t.Click(t.F().Button24); }, V{},
              [](CueTable& t) {
                EXPECT_TRUE(t.Folder().Exists("Sample.txt"));
                kSaid("プログラム本体と同じフォルダー内に")(t);
              }},
        Event{"KeyC", kStart, [](CueTable& t) { t.Type("12c"); }, V{"PU", "PU", "PU"}},
        Event{"Space", kStart, [](CueTable& t) { t.Key(Qt::Key_Space); }, V{"PU"}},
        Event{"DigitAndMinus", kStart, [](CueTable& t) { t.Type("-4"); }, V{"PU", "PU"}},
        Event{"OtherLetter", kStart, [](CueTable& t) { t.Type("x"); }, V{},
              [](CueTable& t) {
                // The key was seen, and the change it made was taken away.
                EXPECT_EQ(t.Vars().LastKey, U'x');
                EXPECT_EQ(t.F().Edit1.Text(), "");
              }},
        Event{"EnterRight",
              [](CueTable& t) {
                kStart(t);
                t.Type(std::to_string(t.Vars().Current.Answer));
              },
              [](CueTable& t) { t.Key(Qt::Key_Return); }, V{"P0"}},
        Event{"EnterWrong",
              [](CueTable& t) {
                kStart(t);
                t.Type(std::to_string(t.Vars().Current.Answer + 1));
              },
              [](CueTable& t) { t.Key(Qt::Key_Return); }, V{"B0"}},
        Event{"EnterNoNumber",
              [](CueTable& t) {
                kStart(t);
                t.Type("-");
              },
              [](CueTable& t) { t.Key(Qt::Key_Return); }, V{},
              [](CueTable& t) {
                // The judging was reached: it refused the text as no number.
                ASSERT_EQ(t.Services().errors.size(), 1u);
                EXPECT_EQ(t.Services().errors[0].text, "'-' は整数ではありません.");
              }},
        Event{"KeypadKeys", [](CueTable& t) { t.StartKeypad(); },
              [](CueTable& t) {
                for (TButton* b : {&t.F().Button4, &t.F().Button13, &t.F().Button19,
                                   &t.F().Button16, &t.F().Button15})
                  t.Click(*b);
              },
              V{"PU", "PU", "PU", "PU", "PU"}},
        Event{"KeypadTelephoneLayout", [](CueTable& t) { t.StartKeypad(); },
              [](CueTable& t) { t.Click(t.F().Button18); }, V{}, kFirstKey("1")},
        Event{"KeypadCalculatorLayout",
              [](CueTable& t) {
                t.StartKeypad();
                t.Click(t.F().Button18);
              },
              [](CueTable& t) { t.Click(t.F().Button17); }, V{}, kFirstKey("7")},
        Event{"KeypadSubmitRight",
              [](CueTable& t) {
                t.StartKeypad();
                t.F().Panel9.SetCaption(std::to_string(t.Vars().Current.Answer));
              },
              [](CueTable& t) { t.Click(t.F().Button14); }, V{"P0"}},
        Event{"KeypadSubmitWrong",
              [](CueTable& t) {
                t.StartKeypad();
                t.F().Panel9.SetCaption(std::to_string(t.Vars().Current.Answer + 1));
              },
              [](CueTable& t) { t.Click(t.F().Button14); }, V{"B0"}},
        Event{"FullScoreEnd",
              [](CueTable& t) {
                kStart(t);
                t.AnswerNine();
                t.Type(std::to_string(t.Vars().Current.Answer));
              },
              [](CueTable& t) { t.Key(Qt::Key_Return); }, V{"P0", "CH", "PU"}},
        Event{"OtherEnd",
              [](CueTable& t) {
                kStart(t);
                t.AnswerNine();
                t.Type(std::to_string(t.Vars().Current.Answer + 1));
              },
              [](CueTable& t) { t.Key(Qt::Key_Return); }, V{"B0", "B1", "PU"}}),
    EventName);

TEST_F(CueTable, TheStartUpEndsWithTheChime) {
  Create();
  EXPECT_EQ(services.cues, V{"CH"});
}

TEST_F(CueTable, NamesAreFoundWhateverTheirCase) {
  Create();
  services.cues.clear();
  for (const char* name : {"Ch", "CH", "ch", "Pu", "p0", "b1", "B0", "nothing", "", "P0.wav"})
    form->PlayCue(name);
  EXPECT_EQ(services.cues, (V{"CH", "CH", "CH", "PU", "P0", "B1", "B0"}));
  EXPECT_TRUE(services.errors.empty());
}

}  // namespace
