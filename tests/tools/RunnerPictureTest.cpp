// ostrel-basic --picture: the PNG it writes shows each drawing method where
// the program put it, in pixels; --key and --timer raise their events first.

#include "tests/lessons/TempFiles.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One expected pixel, in image coordinates with 0,0 at the top left.
struct PixelIs {
    int x, y;
    QRgb color;
};

struct PictureCase {
    const char* name;
    const char* program;  // the body of Form_Load, or whole procedures
    const char* options;
    std::vector<PixelIs> pixels;
    // The picture size expected when the program leaves the form's size alone.
    int width = 480;
    int height = 360;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// Opaque ARGB values; Back is the unpainted form. Pixels are compared through QColor::name(),
// which leaves alpha out.
constexpr QRgb Back = 0xFFF0F0F0;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Yellow = 0xFFFFFF00;

// A body holding "Sub " is taken as whole procedures; anything else becomes the body of Form_Load.
std::string AsProgram(const std::string& body) {
    if (body.find("Sub ") != std::string::npos)
        return body;
    return "Sub Form_Load()\n" + body + "\nEnd Sub\n";
}

class RunnerPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RunnerPicture, ShowsEachShapeWhereTheProgramPutIt) {
    const PictureCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir.File("program.bas"), AsProgram(c.program));
    const std::string png = dir.File("out.png");
    // The runner's own output goes to out.txt so that a failing exit can show it.
    const std::string command = std::string(OSTREL_BASIC) + " run " + dir.File("program.bas") + " " + c.options +
                                " --picture " + png + " > " + dir.File("out.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(dir.File("out.txt"));
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    for (const PixelIs& p : c.pixels)
        EXPECT_EQ(QColor(image.pixel(p.x, p.y)).name(), QColor(p.color).name()) << "at " << p.x << "," << p.y;
}

// TwipsAreFifteenToAPixel draws 150 to 900 twips, 10 to 60 pixels, the same box as FilledRedBox;
// boxes include both corners, so 60 is painted and 61 is not. In LineAcross, "Line -(...)" starts
// where the last line ended, so its middle is (100, 25). 300 * 15 twips give 300 pixels;
// NoBiggerThanTheScreen expects the width stopped at 1920 and 50 twips, three and a third pixels,
// as 3. Arrow keys give 100 + 20 + 20 - 5 = 135, box to 175. The timer case stops at 30 though
// five ticks are asked for, as the third clears Enabled.
const PictureCase Cases[] = {
    {"FilledRedBox",
     "ScaleMode = vbPixels\nLine (10, 10)-(60, 60), vbRed, BF",
     "",
     {{10, 10, Red}, {60, 60, Red}, {35, 35, Red}, {60, 10, Red}, {9, 35, Back}, {61, 35, Back}, {35, 61, Back},
      {35, 9, Back}}},
    {"BoxOutline",
     "ScaleMode = vbPixels\nLine (10, 10)-(60, 40), vbBlue, B",
     "",
     {{10, 10, Blue}, {60, 40, Blue}, {35, 10, Blue}, {10, 25, Blue}, {60, 25, Blue}, {35, 40, Blue},
      {35, 25, Back}, {61, 25, Back}, {35, 41, Back}}},
    {"CircleOutline",
     "ScaleMode = vbPixels\nCircle (100, 100), 40, vbBlue",
     "",
     {{140, 100, Blue}, {60, 100, Blue}, {100, 60, Blue}, {100, 140, Blue}, {100, 100, Back}, {142, 100, Back},
      {128, 128, Back}}},
    {"FilledCircle",
     "ScaleMode = vbPixels\nFillStyle = vbFSSolid\nFillColor = vbYellow\nCircle (100, 100), 40, vbBlue",
     "",
     {{100, 100, Yellow}, {120, 110, Yellow}, {140, 100, Blue}, {145, 100, Back}}},
    {"PSetOnePixel",
     "ScaleMode = vbPixels\nPSet (5, 7), vbGreen",
     "",
     {{5, 7, Green}, {6, 7, Back}, {4, 7, Back}, {5, 8, Back}}},
    {"ClsWithBackColor",
     "ScaleMode = vbPixels\nPSet (5, 7), vbGreen\nBackColor = vbYellow\nPSet (9, 9), vbRed\nCls",
     "",
     {{0, 0, Yellow}, {5, 7, Yellow}, {9, 9, Yellow}, {479, 359, Yellow}}},
    {"TwipsAreFifteenToAPixel",
     "Line (150, 150)-(900, 900), vbRed, BF",
     "",
     {{10, 10, Red}, {60, 60, Red}, {9, 9, Back}, {61, 61, Back}}},
    {"LineAcross",
     "ScaleMode = vbPixels\nLine (0, 0)-(100, 0), vbRed\nLine -(100, 50), vbGreen",
     "",
     {{0, 0, Red}, {50, 0, Red}, {100, 25, Green}, {50, 1, Back}}},
    {"NothingOutsideTheForm",
     "ScaleMode = vbPixels\nLine (-100, -100)-(10000, 10000), vbRed\nPSet (-1, -1), vbGreen\nCircle (-50, -50), 20",
     "",
     {{0, 0, Red}, {200, 200, Red}, {359, 359, Red}}},
    {"TheFormCanGrowWithinTheScreen",
     "Me.Width = 300 * 15\nMe.Height = 200 * 15\nScaleMode = vbPixels\nPSet (299, 199), vbRed",
     "",
     {{299, 199, Red}},
     300,
     200},
    {"NoBiggerThanTheScreen",
     "Me.Width = 450000\nMe.Height = 50",
     "",
     {},
     1920,
     3},
    {"TimerTicksMoveTheShape",
     "Dim x\nSub Form_Load()\n  ScaleMode = vbPixels\n  Timer1.Interval = 16\nEnd Sub\n"
     "Sub Timer1_Timer()\n  x = x + 10\n  Cls\n  Line (x, 0)-(x + 5, 5), vbRed, BF\n"
     "  If x = 30 Then Timer1.Enabled = False\nEnd Sub\n",
     "--timer 5",
     {{30, 2, Red}, {35, 2, Red}, {20, 2, Back}, {40, 2, Back}}},
    {"ArrowKeyMovesThePaddle",
     "Dim x\nSub Form_Load()\n  ScaleMode = vbPixels\n  x = 100\nEnd Sub\n"
     "Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)\n"
     "  If KeyCode = vbKeyRight Then x = x + 20\n  If KeyCode = vbKeyLeft Then x = x - 5\n"
     "  Cls\n  Line (x, 300)-(x + 40, 310), vbBlue, BF\nEnd Sub\n",
     "--key 39 --key 39 --key 37",
     {{135, 305, Blue}, {175, 305, Blue}, {134, 305, Back}, {176, 305, Back}}},
};

// Each case runs under its own name, so a failure names the shape.
INSTANTIATE_TEST_SUITE_P(Cases, RunnerPicture, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerPictureFile, AnUnwritablePlaceIsSaid) {
    TempDir dir;
    WriteBytes(dir.File("program.bas"), AsProgram("PSet (1, 1)"));
    const std::string command = std::string(OSTREL_BASIC) + " run " + dir.File("program.bas") + " --picture " +
                                dir.File("missing/out.png") + " 2> " + dir.File("err.txt");
    const int status = std::system(command.c_str());
    // The directory "missing" is never made; the runner must exit with 64 and say the path in one
    // line on standard error.
    EXPECT_EQ(WEXITSTATUS(status), 64);
    EXPECT_EQ(ReadBytes(dir.File("err.txt")),
              "ostrel-basic: cannot write " + dir.File("missing/out.png") + "\n");
}

} // namespace
