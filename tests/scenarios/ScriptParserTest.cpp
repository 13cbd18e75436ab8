/*
 * Pins down the scenario script language: how a line splits into words, which Command each line
 * becomes, and how a bad line is reported. Valid scripts go through the Parsed helper, which turns
 * a syntax error into a test failure and otherwise hands back the commands. The error tests call
 * the parser directly and look at the error side of the returned variant. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/script/ScriptParser.h"

namespace cubedig::script {
namespace {

// ADD_FAILURE is used because gtest's fatal assertions only compile in functions returning void.
// The test therefore carries on after a syntax error with an empty Script, and asserting the
// command count before indexing stops it there.
Script Parsed(std::string_view text) {
  auto r = ParseScript(text, "t.scn");
  if (auto* e = std::get_if<SyntaxError>(&r)) ADD_FAILURE() << "line " << e->line << ": " << e->message;
  return std::holds_alternative<Script>(r) ? std::get<Script>(r) : Script{};
}

TEST(ScriptWords, QuotingAndEscapes) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"press Play", {"press", "Play"}},
      {"  press\tPlay  ", {"press", "Play"}},
      {R"(expect text Title "Level 3")", {"expect", "text", "Title", "Level 3"}},
      {R"(set-key Name string "say \"hi\"")", {"set-key", "Name", "string", "say \"hi\""}},
      {R"(set-key Path string "a\\b")", {"set-key", "Path", "string", "a\\b"}},
      {R"(set-key Empty string "")", {"set-key", "Empty", "string", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    auto r = SplitWords(c.line);
    // The streamed message is evaluated only when the assertion fails, so std::get<std::string>
    // runs only when the variant really holds the error text.
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(r)) << c.line << ": " << std::get<std::string>(r);
    EXPECT_EQ(std::get<std::vector<std::string>>(r), c.words) << c.line;
  }
}

TEST(ScriptWords, BrokenQuotingIsReported) {
  // In order: a quote never closed, an escape other than \" or \\, text straight after a closing
  // quote, a quote opening in the middle of a word, and a line that ends on a backslash inside
  // quotes.
  for (const char* line : {R"(press "Play)", R"(press "a\n")", R"(press "a"b)", R"(press a"b")", "press \"a\\"})
    EXPECT_TRUE(std::holds_alternative<std::string>(SplitWords(line))) << line;
}

// One script covers the basic commands; pad, clock, cheat, debug and while have their own tests
// below. The later checks address commands by position, so a line inserted in the middle shifts
// the kinds table and the indices after it.
TEST(ScriptParse, EveryCommand) {
  const Script s = Parsed(R"(# a comment
wait 1.5
frames 30
until scene GamePlay
until state canMove == true 20
press Play
stick 0.5 -1
stick 1 0 2
action Action
action 3
hold Back 0.25
pointer 960 540 click
pointer 10 20 down
pointer 10 20 up
scene MainMenu
set-key Money float 250.5
set-key Level int 3
set-key Name string "two words"
delete-key Money
expect key Level int >= 3
expect scene GamePlay
expect active Menu
expect inactive FinishScreen
expect text Caption "Level 3"
expect state money < 100
dump keys
dump state
screenshot out.png
log on
log off
)");
  // Must be fatal: the loop below runs to the parsed count, and a 30th command would read past the
  // end of kinds.
  ASSERT_EQ(s.commands.size(), 29u);
  using K = Command::Kind;
  const K kinds[] = {K::Wait,  K::Frames, K::Until,     K::Until,  K::Press,    K::Stick,     K::Stick,  K::Action,
                     K::Action, K::Hold,  K::Pointer,   K::Pointer, K::Pointer, K::Scene,     K::SetKey, K::SetKey,
                     K::SetKey, K::DeleteKey, K::Expect, K::Expect, K::Expect,  K::Expect,    K::Expect, K::Expect,
                     K::DumpKeys, K::DumpState, K::Screenshot, K::Log, K::Log};
  for (size_t i = 0; i < s.commands.size(); ++i) EXPECT_EQ(s.commands[i].kind, kinds[i]) << s.commands[i].text;

  const auto& c = s.commands;
  EXPECT_EQ(c[0].line, 2);
  EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[1].frames, 30);
  EXPECT_EQ(c[2].check.kind, Check::Kind::Scene);
  EXPECT_DOUBLE_EQ(c[2].seconds, kDefaultUntilSeconds);
  EXPECT_EQ(c[3].check.name, "canMove");
  // A bool literal is stored as an integer, true becoming 1.
  EXPECT_EQ(c[3].check.value.intValue, 1);
  EXPECT_DOUBLE_EQ(c[3].seconds, 20.0);
  // The source holds the check alone, without the leading until or the trailing timeout of 20.
  EXPECT_EQ(c[3].check.source, "state canMove == true");
  EXPECT_EQ(c[4].name, "Play");
  // Without a third number the duration stays unset, which is distinct from a duration of zero.
  EXPECT_FALSE(c[5].stickSeconds.has_value());
  EXPECT_DOUBLE_EQ(c[5].y, -1.0);
  EXPECT_DOUBLE_EQ(*c[6].stickSeconds, 2.0);
  EXPECT_EQ(c[7].action, 2);
  EXPECT_EQ(c[8].action, 3);
  EXPECT_EQ(c[9].action, 3);
  EXPECT_EQ(c[10].pointer, PointerMode::Click);
  EXPECT_EQ(c[11].pointer, PointerMode::Down);
  EXPECT_EQ(c[12].pointer, PointerMode::Up);
  EXPECT_EQ(c[14].value.type, ValueType::Float);
  EXPECT_DOUBLE_EQ(c[14].value.floatValue, 250.5);
  EXPECT_EQ(c[16].value.text, "two words");
  EXPECT_EQ(c[18].check.op, CompareOp::Ge);
  EXPECT_EQ(c[22].check.value.text, "Level 3");
  // The source keeps the quotes as typed, although the parsed value above has lost them.
  EXPECT_EQ(c[22].check.source, "text Caption \"Level 3\"");
  EXPECT_EQ(c[23].check.op, CompareOp::Lt);
  EXPECT_TRUE(c[27].on);
  EXPECT_FALSE(c[28].on);
}

TEST(ScriptParse, OperatorsAndActionNames) {
  const std::pair<const char*, CompareOp> ops[] = {{"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<", CompareOp::Lt},
                                                   {"<=", CompareOp::Le}, {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
  // An empty Script makes at(0) throw, which gtest reports as a failure, where operator[] would be
  // undefined.
  for (auto [text, op] : ops)
    EXPECT_EQ(Parsed(std::string("expect state level ") + text + " 1").commands.at(0).check.op, op) << text;
  // The order matters: a name's position here is the index ActionByName must return, so Action is
  // 2 and Back is 3.
  const char* names[] = {"Horizontal", "Vertical", "Action", "Back", "Left", "Right", "Up",
                         "Down", "Y", "X", "RTrigger", "LTrigger", "Plus"};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(ActionByName(names[i]), i);
    EXPECT_EQ(ActionByName(std::to_string(i)), i);
  }
  // Valid indices stop at 12, and names are case-sensitive.
  EXPECT_FALSE(ActionByName("13").has_value());
  EXPECT_FALSE(ActionByName("action").has_value());
}

TEST(ScriptParse, PadCommandsNameSdlControllerButtonsAndAxes) {
  const Script s = Parsed("pad connect\npad press a\npad down start\npad up dpleft\npad axis lefty -0.5\n"
                          "pad axis righttrigger 1\npad disconnect\nexpect rumbles > 0\nuntil rumbles == 2 3");
  ASSERT_EQ(s.commands.size(), 9u);
  const auto& c = s.commands;
  const PadMode modes[] = {PadMode::Connect, PadMode::Press, PadMode::Down, PadMode::Up,
                           PadMode::Axis,    PadMode::Axis,  PadMode::Disconnect};
  // Only the first seven commands are pad commands; the last two are rumble checks.
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(c[i].kind, Command::Kind::Pad) << c[i].text;
    EXPECT_EQ(c[i].pad, modes[i]) << c[i].text;
  }
  // The indices are SDL's own, so the runner passes them straight through.
  EXPECT_EQ(c[1].padControl, 0);   // a
  EXPECT_EQ(c[2].padControl, 6);   // start
  EXPECT_EQ(c[3].padControl, 13);  // dpleft
  EXPECT_EQ(c[4].padControl, 1);   // lefty
  EXPECT_DOUBLE_EQ(c[4].x, -0.5);
  EXPECT_EQ(c[5].padControl, 5);   // righttrigger
  EXPECT_EQ(c[7].check.kind, Check::Kind::Rumbles);
  EXPECT_EQ(c[7].check.op, CompareOp::Gt);
  EXPECT_EQ(c[8].check.value.intValue, 2);
  EXPECT_DOUBLE_EQ(c[8].seconds, 3.0);
}

TEST(ScriptParse, ClockCommandsAndChecks) {
  const Script s = Parsed("clock +1d12h\nclock -30m\nclock set 2024-02-10T08:00\nclock real\n"
                          "expect clock >= 2024-02-10T08:00\n");
  ASSERT_EQ(s.commands.size(), 5u);
  EXPECT_EQ(s.commands[0].clock, Command::ClockMode::Advance);
  // One day and twelve hours make 36 hours, held in microseconds. The LL suffix keeps the product,
  // 129,600,000,000, from overflowing a 32-bit int.
  EXPECT_EQ(s.commands[0].clockOffsetUs, 36LL * 3600 * 1000000);
  EXPECT_EQ(s.commands[1].clockOffsetUs, -30LL * 60 * 1000000);
  EXPECT_EQ(s.commands[2].clock, Command::ClockMode::Set);
  EXPECT_EQ(s.commands[2].name, "2024-02-10T08:00");
  EXPECT_EQ(s.commands[3].clock, Command::ClockMode::Real);
  EXPECT_EQ(s.commands[4].check.kind, Check::Kind::Clock);
  // A check's time is normalised to include seconds, whereas clock set above keeps the text as
  // typed.
  EXPECT_EQ(s.commands[4].check.value.text, "2024-02-10T08:00:00");
}

TEST(ScriptParse, CheatRowsAndTheOverlay) {
  const Script s = Parsed("cheat Level +1\ncheat Reload\ndebug show\ndebug hide\n");
  ASSERT_EQ(s.commands.size(), 4u);
  EXPECT_EQ(s.commands[0].kind, Command::Kind::Cheat);
  EXPECT_EQ(s.commands[0].name, "Level");
  // The button label stays text, plus sign included, and is not read as a number.
  EXPECT_EQ(s.commands[0].button, "+1");
  EXPECT_EQ(s.commands[1].button, "") << "a row's only button";
  EXPECT_TRUE(s.commands[2].on);
  EXPECT_FALSE(s.commands[3].on);
}

// The check takes its words first, and only a word left over becomes the timeout: in "money >= 100
// 5" the value is 100 and the timeout 5.
TEST(ScriptParse, UntilTakesItsTimeoutOnlyAfterACompleteExpression) {
  // The last number of "state money >= 100" is the value, not a timeout.
  const Script s = Parsed("until state money >= 100\nuntil state money >= 100 5\nuntil key Level int == 2 30");
  EXPECT_EQ(s.commands[0].check.value.intValue, 100);
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, kDefaultUntilSeconds);
  EXPECT_DOUBLE_EQ(s.commands[1].seconds, 5.0);
  EXPECT_DOUBLE_EQ(s.commands[2].seconds, 30.0);
}

TEST(ScriptParse, WhileWantsACheckAndItsSeconds) {
  // State fields are matched against a known set, so finised must stay spelled the way the parser
  // accepts it.
  const Script s = Parsed("while state finised == false 2.7");
  ASSERT_EQ(s.commands.size(), 1u);
  EXPECT_EQ(s.commands[0].kind, Command::Kind::While);
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, 2.7);
}

TEST(ScriptParse, SyntaxErrorsNameTheLine) {
  struct Case {
    const char* text;
    int line;
    // Only a piece of the message is matched, so the rest can be reworded freely.
    const char* fragment;
  };
  // Some inputs are well formed but still refused: Horizontal is a known action name but an axis,
  // February 30 is not a real date, and 99999999999 does not fit in 32 bits. The blank lines
  // before "stick 1" show that they count towards the reported line.
  const Case cases[] = {
      {"jump 3", 1, "unknown command"},
      {"wait\n", 1, "missing SECONDS"},
      {"wait -1", 1, "negative"},
      {"wait soon", 1, "not a number"},
      {"wait inf", 1, "not a number"},
      {"frames 1.5", 1, "whole number"},
      {"\n\nstick 1", 3, "missing Y"},
      {"action Jump", 1, "unknown action"},
      {"action Horizontal", 1, "axis"},
      {"hold Action", 1, "missing SECONDS"},
      {"pointer 1 2 tap", 1, "down, up or click"},
      {"set-key Money double 1", 1, "int, float or string"},
      {"set-key Level int 1.5", 1, "whole number"},
      {"set-key Level int 99999999999", 1, "32-bit"},
      {"expect state money =< 3", 1, "operator"},
      {"expect state cash == 3", 1, "unknown state field"},
      {"expect key Level int == x", 1, "whole number"},
      {"expect thing X", 1, "a check is"},
      {"expect scene", 1, "missing NAME"},
      {"expect scene A B", 1, "unexpected \"B\""},
      {"until scene A soon", 1, "TIMEOUT is not a number"},
      {"while scene A", 1, "missing SECONDS"},
      {"dump all", 1, "keys or state"},
      {"log maybe", 1, "on or off"},
      {"pad", 1, "missing connect|disconnect"},
      {"pad plug", 1, "pad wants connect"},
      {"pad press z", 1, "unknown pad button \"z\""},
      {"pad down", 1, "missing BUTTON"},
      {"pad axis leftz 1", 1, "unknown pad axis"},
      {"pad axis leftx 1.5", 1, "-1 to 1"},
      {"pad connect now", 1, "unexpected \"now\""},
      {"expect rumbles 3", 1, "operator"},
      {"wait 1\npress \"Play", 2, "not closed"},
      {"clock", 1, "missing +OFFSET|set|real"},
      {"clock 2h", 1, "an offset such as +2h"},
      {"clock +2x", 1, "an offset such as +2h"},
      {"clock +h", 1, "an offset such as +2h"},
      {"clock set 2024-02-30T08:00", 1, "a local time such as"},
      {"clock set 2024-02-10 08:00", 1, "a local time such as"},
      {"clock real now", 1, "unexpected \"now\""},
      {"expect clock >= tomorrow", 1, "a clock check wants a local time"},
      {"cheat", 1, "ROW"},
      {"debug open", 1, "debug wants show or hide"},
  };
  for (const Case& c : cases) {
    auto r = ParseScript(c.text, "t.scn");
    ASSERT_TRUE(std::holds_alternative<SyntaxError>(r)) << c.text;
    const auto& e = std::get<SyntaxError>(r);
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_NE(e.message.find(c.fragment), std::string::npos) << c.text << " -> " << e.message;
  }
}

TEST(ScriptParse, CommentsBlankLinesAndCrLf) {
  const Script s = Parsed("\r\n# wait 3\r\n   \r\n  wait 1 \r\nframes 2");
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[0].text, "wait 1");
  EXPECT_EQ(s.commands[1].line, 5);
}

TEST(ScriptParse, UnreadableFile) {
  auto r = LoadScript("/nonexistent/dir/x.scn");
  ASSERT_TRUE(std::holds_alternative<SyntaxError>(r));
  // Script lines start at 1, so 0 marks an error that belongs to the file as a whole.
  EXPECT_EQ(std::get<SyntaxError>(r).line, 0);
}

}  // namespace
}  // namespace cubedig::script
