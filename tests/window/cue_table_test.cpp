// SPDX-License-Identifier: MIT
// Every event that sounds, and the ones that must stay silent, as one table: what the fake
// services were asked to play during each event alone.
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
};

class CueTableTest : public CueTable, public ::testing::WithParamInterface<Event> {};

TEST_P(CueTableTest, PlaysWhatTheEventCallsFor) {
  Create();
  ShowActive();
  if (GetParam().before) GetParam().before(*this);
  services.cues.clear();
  GetParam().event(*this);
  EXPECT_EQ(services.cues, GetParam().cues);
}

std::string EventName(const ::testing::TestParamInfo<Event>& info) {
  return info.param.name;
}

using V = std::vector<std::string>;
const auto kStart = [](CueTable& t) { t.Start("Aさん", t.F().RadioGroup1, 0); };

INSTANTIATE_TEST_SUITE_P(
    Events, CueTableTest,
    ::testing::Values(
        Event{"ResetAfterADrill", kStart, [](CueTable& t) { t.Click(t.F().Button3); }, V{"CH"}},
        Event{"AcceptedStart", nullptr, kStart, V{"PU", "PU"}},
        Event{"StartWithoutAName", nullptr, [](CueTable& t) { t.Start("", t.F().RadioGroup1, 0); },
              V{}},
        Event{"StartWithoutAKind", nullptr,
              [](CueTable& t) {
                t.F().ComboBox1.SetText("Aさん");
                Dispatch([&] { t.F().Button2Click(&t.F().Button2); });
              },
              V{}},
        Event{"WayToTheTeachersPage", nullptr,
              [](CueTable& t) { t.Start("SYSTEM", t.F().RadioGroup1, 0); }, V{}},
        Event{"SampleFileOnTheTeachersPage",
              [](CueTable& t) { t.Start("SYSTEM", t.F().RadioGroup1, 0); },
              [](CueTable& t) { t.Click(t.F().Button24); }, V{}},
        Event{"KeyC", kStart, [](CueTable& t) { t.Type("12c"); }, V{"PU", "PU", "PU"}},
        Event{"Space", kStart, [](CueTable& t) { t.Key(Qt::Key_Space); }, V{"PU"}},
        Event{"DigitAndMinus", kStart, [](CueTable& t) { t.Type("-4"); }, V{"PU", "PU"}},
        Event{"OtherLetter", kStart, [](CueTable& t) { t.Type("x"); }, V{}},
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
              [](CueTable& t) { t.Key(Qt::Key_Return); }, V{}},
        Event{"KeypadKeys", [](CueTable& t) { t.StartKeypad(); },
              [](CueTable& t) {
                for (TButton* b : {&t.F().Button4, &t.F().Button13, &t.F().Button19,
                                   &t.F().Button16, &t.F().Button15})
                  t.Click(*b);
              },
              V{"PU", "PU", "PU", "PU", "PU"}},
        Event{"KeypadLayouts", [](CueTable& t) { t.StartKeypad(); },
              [](CueTable& t) {
                t.Click(t.F().Button18);
                t.Click(t.F().Button17);
              },
              V{}},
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
