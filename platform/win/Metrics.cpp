// System metrics and colours: the fixed classic values, one table each, plus
// the screen size from the primary screen.

#include "platform/win/WinApi.h"

#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr std::pair<int, int> MetricValues[] = {
    {SM_CXVSCROLL, 16},   {SM_CYHSCROLL, 16},  {SM_CYCAPTION, 19}, {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 3},  {SM_CYDLGFRAME, 3}, {SM_CXICON, 32},
    {SM_CYICON, 32},      {SM_CYMENU, 19},     {SM_CXMIN, 112},    {SM_CYMIN, 27},
    {SM_CXSIZE, 18},      {SM_CYSIZE, 18},     {SM_CXFRAME, 4},    {SM_CYFRAME, 4},
    {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4}, {SM_CXSMICON, 16},  {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15}, {SM_CXSMSIZE, 12},   {SM_CYSMSIZE, 14},  {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
};

constexpr std::array<COLORREF, 25> SystemColours = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application work space
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(192, 192, 192), // 3-D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
};

QRect ScreenArea(bool available) {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen)
        return QRect(0, 0, 640, 480);
    return available ? screen->availableGeometry() : screen->geometry();
}

} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return ScreenArea(false).width();
    case SM_CYSCREEN:
        return ScreenArea(false).height();
    case SM_CXFULLSCREEN:
        return ScreenArea(true).width();
    case SM_CYFULLSCREEN:
        return ScreenArea(true).height() - GetSystemMetrics(SM_CYCAPTION);
    default:
        break;
    }
    for (const auto& [metric, value] : MetricValues)
        if (metric == index)
            return value;
    return 0;
}

bool SystemParametersInfo(UINT action, UINT, void* data, UINT) {
    if (action != SPI_GETWORKAREA || !data)
        return false;
    const QRect area = ScreenArea(true);
    *static_cast<RECT*>(data) = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return true;
}

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= int(SystemColours.size()))
        return 0;
    return SystemColours[std::size_t(index)];
}

// The product is taken with 64 bits and the quotient rounded to the nearest
// integer, halves away from zero; a zero denominator or an overflow gives -1.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const long long magnitude = std::llabs(product);
    const long long divisor = std::llabs(static_cast<long long>(denominator));
    const long long rounded = (2 * magnitude + divisor) / (2 * divisor);
    const bool negative = (product < 0) != (denominator < 0);
    const long long result = negative ? -rounded : rounded;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return int(result);
}
