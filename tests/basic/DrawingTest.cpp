// The form as a canvas, through the host: what each drawing statement hands
// the host in pixels, the properties and their limits, and the events of the
// timer, the mouse and the keys with the arguments they carry.

#include "basic/Drawing.h"
#include "tests/basic/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Six upper-case hex digits, zero-padded. The claims show vbRed as 0000FF, so red is the low byte
// of a colour.
std::string Hex(basic::Color c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", unsigned(c));
    return text;
}

// %g keeps six significant digits and switches to exponent form for large values, so a million
// prints as 1e+06 and 10.5 prints as it is.
std::string Number(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

// Records each shape as a line: its kind, its numbers in pixels, its colour,
// pen width and fill.
class DrawingHost : public RecordingHost {
public:
    // The picture size the host reports. A test may change it before the run, as the memory-budget
    // test does.
    basic::PictureSize size{basic::DefaultPictureWidth, basic::DefaultPictureHeight};

    basic::PictureSize Picture() override { return size; }
    // Builds one line per shape. The kinds table is indexed by the shape's kind, so its names
    // follow the order of the kinds. A dot has a single point, the width appears only when it is
    // not 1, and the fill only when the shape is filled; for example, "Ellipse 5,5 2,2 FF0000 w3
    // fill 00FFFF".
    void Draw(const basic::Shape& s) override {
        static const char* const kinds[] = {"Dot", "Line", "Box", "Ellipse"};
        std::string line = std::string(kinds[s.kind]) + " " + Number(s.x1) + "," + Number(s.y1);
        if (s.kind != basic::Shape::Dot)
            line += " " + Number(s.x2) + "," + Number(s.y2);
        line += " " + Hex(s.color);
        if (s.width != 1)
            line += " w" + std::to_string(s.width);
        if (s.filled)
            line += " fill " + Hex(s.fillColor);
        effects.push_back(line);
    }
    void ClearPicture(basic::Color c) override { effects.push_back("Clear " + Hex(c)); }
    // Returns 20 as the height of the printed text. The claims show Print moving the pen down by
    // it: text at 30,40 is followed by the next line at 0,60.
    int DrawText(double x, double y, const std::string& text, basic::Color c) override {
        effects.push_back("Text " + Number(x) + "," + Number(y) + " " + text + " " + Hex(c));
        return 20;
    }
};

struct Drawn {
    const char* name;
    const char* program;
    std::vector<std::string> effects;
    int error = 0;
    int errorLine = 0;
};

// Lets gtest name a failing parameter by its claim name instead of dumping the struct's bytes.
void PrintTo(const Drawn& d, std::ostream* os) {
    *os << d.name;
}

class DrawingClaims : public ::testing::TestWithParam<Drawn> {};

// Runs each claim's body inside Form_Load and compares both the effects and any error number and
// line. In the default twips scale 15 twips make a pixel, so PSet (150, 300) reaches the host as a
// dot at 10,20.
TEST_P(DrawingClaims, HandTheHostTheirShapesInPixels) {
    const Drawn& claim = GetParam();
    DrawingHost host;
    const ProgramRun run = RunProgram(claim.program, host);
    ExpectShows(run, claim.effects, claim.error, claim.errorLine);
}

// Lines of a body count from 2: line 1 is the Sub Form_Load() around it.
const Drawn Claims[] = {
    {"TwipsAreTheDefaultScale", "PSet (150, 300)", {"Dot 10,20 000000"}},
    {"PixelsWhenAsked", "ScaleMode = vbPixels\nPSet (10, 20), vbRed", {"Dot 10,20 0000FF"}},
    {"FilledBoxIsFilledWithItsLineColour", "ScaleMode = 3\nLine (10, 10)-(60, 60), vbRed, BF",
     {"Box 10,10 60,60 0000FF fill 0000FF"}},
    {"BoxWithoutFillFollowsFillStyle",
     "ScaleMode = 3\nLine (10, 10)-(60, 40), vbBlue, B\nFillStyle = vbFSSolid\nFillColor = vbYellow\n"
     "Line (1, 2)-(3, 4), , B",
     {"Box 10,10 60,40 FF0000", "Box 1,2 3,4 000000 fill 00FFFF"}},
    {"LineFromThePenGoesOnFromWhereTheLastEnded",
     "ScaleMode = 3\nLine (0, 0)-(100, 50), vbGreen\nLine -(200, 50)\nMsgBox CurrentX & \" \" & CurrentY",
     {"Line 0,0 100,50 00FF00", "Line 100,50 200,50 000000", "MsgBox: 200 50"}},
    {"CircleTakesItsRadiusInTheScale", "Circle (1500, 1500), 600, RGB(255, 0, 0)", {"Ellipse 100,100 40,40 0000FF"}},
    {"FilledCircleUsesFillColour",
     "ScaleMode = vbPixels\nFillStyle = 0\nFillColor = QBColor(14)\nDrawWidth = 3\nCircle (5, 5), 2, vbBlue",
     {"Ellipse 5,5 2,2 FF0000 w3 fill 00FFFF"}},
    {"ForeColorIsThePensColour", "ScaleMode = vbPixels\nForeColor = vbMagenta\nPSet (1, 1)", {"Dot 1,1 FF00FF"}},
    {"MeAndForm1DrawToo", "Me.ScaleMode = vbPixels\nMe.PSet (1, 2)\nForm1.Circle (3, 4), 5", {"Dot 1,2 000000", "Ellipse 3,4 5,5 000000"}},
    {"ClsWipesInTheBackColourAndHomesThePen",
     "BackColor = vbCyan\nScaleMode = vbPixels\nPSet (7, 8)\nCls\nMsgBox CurrentX + CurrentY",
     {"Clear FFFF00", "Dot 7,8 000000", "Cls", "Clear FFFF00", "MsgBox: 0"}},
    {"ClsBeforeAColonClearsAndGoesOn", "ScaleMode = vbPixels\nCls: PSet (1, 1)",
     {"Cls", "Clear F0F0F0", "Dot 1,1 000000"}},
    {"PrintDrawsWhereThePenIsAndGoesDownALine",
     "ScaleMode = vbPixels\nForeColor = vbBlue\nCurrentX = 30\nCurrentY = 40\nPrint \"Hi\"\nPrint \"there\"",
     {"Form: Hi", "Text 30,40 Hi FF0000", "Form: there", "Text 0,60 there FF0000"}},
    {"ScaleSizeFollowsTheForm",
     "MsgBox ScaleWidth & \" \" & ScaleHeight\nScaleMode = vbPixels\nMsgBox ScaleWidth & \" \" & ScaleHeight",
     {"MsgBox: 7200 5400", "MsgBox: 480 360"}},
    {"ColoursAreNumbers", "MsgBox RGB(1, 2, 3)\nMsgBox vbRed & \" \" & vbBlue & \" \" & QBColor(12)",
     {"MsgBox: 197121", "MsgBox: 255 16711680 255"}},
    {"RgbKeepsEachPartWithinAByte", "MsgBox RGB(300, -5, 0)", {"MsgBox: 255"}},
    {"ABadColourIsAnInvalidPropertyValue", "ForeColor = -1", {}, 380, 2},
    {"ABadColourInAMethodIsAnInvalidArgument", "PSet (1, 1), &H1000000", {}, 5, 2},
    {"QBColorHasSixteen", "MsgBox QBColor(16)", {}, 5, 2},
    {"OnlyTwipsAndPixels", "ScaleMode = 2", {}, 380, 2},
    {"DrawWidthAtLeastOne", "DrawWidth = 0", {}, 380, 2},
    {"Command1MovesInTheFormsScale",
     "ScaleMode = vbPixels\nCommand1.Left = 10\nCommand1.Top = 20\nCommand1.Width = 50\nMsgBox Command1.Left + "
     "Command1.Width",
     {"Command1 at 10,319 116x33", "Command1 at 10,20 116x33", "Command1 at 10,20 50x33", "MsgBox: 60"}},
    {"TheFormsSizeIsInTwips", "MsgBox Me.Width & \" \" & Form1.Height", {"MsgBox: 7200 5400"}},
    {"TimerIntervalNeverBelowTenMilliseconds",
     "Timer1.Interval = 1\nMsgBox Timer1.Interval\nTimer1.Interval = 0\nTimer1.Enabled = False",
     {"Timer1.Interval: 10", "MsgBox: 10", "Timer1.Interval: 0", "Timer1.Enabled: False"}},
    {"ANegativeIntervalIsRefused", "Timer1.Interval = -5", {}, 380, 2},
    {"KeyConstants", "MsgBox vbKeyLeft & vbKeyUp & vbKeyRight & vbKeyDown & \" \" & vbKeyA & \" \" & vbKey7 & \" \" & vbKeySpace",
     {"MsgBox: 37383940 65 55 32"}},
    {"FarAwayShapesStayWithinNumbers", "ScaleMode = vbPixels\nPSet (1E+300, -1E+300)", {"Dot 1e+06,-1e+06 000000"}},
};

// Test names come from the claims' names, so each name must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Claims, DrawingClaims, ::testing::ValuesIn(Claims),
                         [](const auto& info) { return std::string(info.param.name); });

// Compiles without running, so the tests below can drive the Machine themselves or inspect the
// problems.
basic::CompileResult Compiled(const std::string& source) {
    return basic::Compile(source);
}

// The Machine does not run Form_Load until Start, so the timer is stopped beforehand and running
// once Form_Load has set the Interval. Each Tick runs Timer1_Timer once, and the second tick
// disables the timer. Property changes reach the host as effects.
TEST(DrawingEvents, TheTimerTicksOnlyWhileItRuns) {
    DrawingHost host;
    const auto compiled = Compiled(
        "Dim n\nSub Form_Load()\n  Timer1.Interval = 16\nEnd Sub\n"
        "Sub Timer1_Timer()\n  n = n + 1\n  MsgBox n\n  If n = 2 Then Timer1.Enabled = False\nEnd Sub\n");
    ASSERT_TRUE(compiled.program);
    basic::Machine machine(compiled.program, host);
    EXPECT_FALSE(machine.TimerRunning());
    machine.Start();
    EXPECT_TRUE(machine.TimerRunning());
    machine.Tick();
    machine.Tick();
    EXPECT_FALSE(machine.TimerRunning());
    EXPECT_THAT(host.effects, ElementsAre("Timer1.Interval: 16", "MsgBox: 1", "MsgBox: 2", "Timer1.Enabled: False"));
}

// Positions are converted to the form's scale when the event fires. The handler switches to pixels
// during MouseDown, so the same 10,20 pixels arrive as 150 300 twips and MouseUp then gets 10.5 20
// unchanged. MouseMove has no handler, and calling it still ends Done with no effect.
TEST(DrawingEvents, TheMouseGivesButtonShiftAndPlaceInTheFormsScale) {
    DrawingHost host;
    const auto compiled = Compiled(
        "Sub Form_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)\n"
        "  MsgBox Button & \" \" & Shift & \" \" & X & \" \" & Y\n  ScaleMode = vbPixels\nEnd Sub\n"
        "Sub Form_MouseUp(Button As Integer, Shift As Integer, X As Single, Y As Single)\n"
        "  MsgBox \"up \" & X & \" \" & Y\nEnd Sub\n");
    ASSERT_TRUE(compiled.program);
    basic::Machine machine(compiled.program, host);
    machine.Start();
    machine.Mouse(basic::FormEvent::MouseDown, basic::vbLeftButton, basic::vbShiftMask, 10, 20);
    machine.Mouse(basic::FormEvent::MouseUp, basic::vbLeftButton, 0, 10.5, 20);
    EXPECT_FALSE(machine.Handles(basic::FormEvent::MouseMove));
    EXPECT_EQ(machine.Mouse(basic::FormEvent::MouseMove, 0, 0, 1, 1).kind, basic::Outcome::Done);
    EXPECT_THAT(host.effects, ElementsAre("MsgBox: 1 1 150 300", "MsgBox: up 10.5 20"));
}

// The Ctrl mask arrives in Shift as 2. CharacterOfKey gives the lower-case letter for a letter key
// and nothing for an arrow key such as 37.
TEST(DrawingEvents, KeysGiveTheirCodesAndCharacters) {
    DrawingHost host;
    const auto compiled = Compiled(
        "Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)\n"
        "  If KeyCode = vbKeyRight Then MsgBox \"right \" & Shift\nEnd Sub\n"
        "Sub Form_KeyPress(KeyAscii As Integer)\n  MsgBox Chr(KeyAscii)\nEnd Sub\n"
        "Sub Form_KeyUp(KeyCode As Integer, Shift As Integer)\n  MsgBox \"up \" & KeyCode\nEnd Sub\n");
    ASSERT_TRUE(compiled.program);
    basic::Machine machine(compiled.program, host);
    machine.Start();
    machine.Key(basic::FormEvent::KeyDown, 39, basic::vbCtrlMask);
    machine.Key(basic::FormEvent::KeyPress, 'a', 0);
    machine.Key(basic::FormEvent::KeyUp, 39, 0);
    EXPECT_THAT(host.effects, ElementsAre("MsgBox: right 2", "MsgBox: a", "MsgBox: up 39"));
    EXPECT_EQ(basic::CharacterOfKey('Q'), 'q');
    EXPECT_EQ(basic::CharacterOfKey(37), std::nullopt);
}

// One compile reports both problems, each at the line of its Sub header. A Form event with the
// wrong count of arguments gets the full header to write, and the timer event with any argument is
// told it gives none.
TEST(DrawingEvents, AnEventWithTheWrongArgumentsIsACompileProblem) {
    const auto compiled = Compiled("Sub Form_MouseDown(X As Single, Y As Single)\nEnd Sub\n"
                                   "Sub Timer1_Timer(n)\nEnd Sub\n");
    ASSERT_EQ(compiled.problems.size(), 2u);
    EXPECT_EQ(compiled.problems[0].line, 1);
    EXPECT_THAT(compiled.problems[0].message,
                HasSubstr("with 4 arguments: write it as Sub Form_MouseDown(Button As Integer, Shift As Integer, "
                          "X As Single, Y As Single)"));
    EXPECT_EQ(compiled.problems[1].line, 3);
    EXPECT_THAT(compiled.problems[1].message, HasSubstr("gives it no arguments"));
}

// Each check looks only at the first problem of its compile.
TEST(DrawingEvents, ReadOnlyAndUnknownPropertiesAreCompileProblems) {
    EXPECT_THAT(Compiled("Sub Form_Load()\n  ScaleWidth = 5\nEnd Sub\n").problems.at(0).message,
                HasSubstr("can be read, not set"));
    EXPECT_THAT(Compiled("Sub Form_Load()\n  Timer1.Caption = \"x\"\nEnd Sub\n").problems.at(0).message,
                HasSubstr("it has Enabled and Interval"));
    EXPECT_THAT(Compiled("Sub Form_Load()\n  Line (1, 2)-(3, 4), , X\nEnd Sub\n").problems.at(0).message,
                HasSubstr("B for a box or BF for a filled box"));
}

// A declared variable named ForeColor takes -1 without the invalid-property error, and a Sub named
// Circle is called in place of the drawing method.
TEST(DrawingEvents, NamesOfVariablesAndSubsStillWin) {
    // A learner's own Line or Circle, declared, is theirs.
    const ProgramRun run = RunProgram("Dim ForeColor\nForeColor = -1\nMsgBox ForeColor");
    EXPECT_THAT(run.effects, ElementsAre("MsgBox: -1"));
    const ProgramRun sub = RunProgram("Sub Form_Load()\n  Circle 3\nEnd Sub\nSub Circle(n)\n  MsgBox n\nEnd Sub\n");
    EXPECT_THAT(sub.effects, ElementsAre("MsgBox: 3"));
}

// 8000 by 4000 pixels at 4 bytes each is 128,000,000 bytes. The run must fail with error 7 even
// though its program only shows a box.
TEST(DrawingLimits, TheFormsPictureCountsAgainstTheMemoryBudget) {
    DrawingHost host;
    host.size = {8000, 4000};  // 128 MB of pixels, past the program's budget
    const ProgramRun run = RunProgram("MsgBox 1", host);
    EXPECT_EQ(run.outcome.kind, basic::Outcome::Failed);
    EXPECT_EQ(run.outcome.number, 7);
}

} // namespace
