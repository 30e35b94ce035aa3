// The caption's layout and painting. The layout is recomputed at the start of
// every paint, so the caption follows changes of size, state and system
// metrics without further notice. The picture is composed in an off-screen
// bitmap and reaches the window with one copy, never half drawn.

#include "caption/GdiScope.h"
#include "caption/zarnCap.h"

#include "platform/vcl/Application.h"

namespace {

// Both tool-window styles get the small button metrics and only a close button.
bool IsToolWindow(TFormBorderStyle style) {
    return style == bsToolWindow || style == bsSizeToolWin;
}

// Thickness of the frame above and beside the caption in pixels; both are zero for a borderless
// form.
struct Insets {
    int top = 0;
    int side = 0;
};

// The metric named for x gives the top inset and the one named for y the side.
Insets InsetsFor(TFormBorderStyle style, bool minimized) {
    // A minimised window uses the dialog frame whatever its border style.
    if (minimized)
        return {GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
    switch (style) {
    case bsSizeable:
    case bsSizeToolWin:
        return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
    case bsSingle:
    case bsDialog:
    case bsToolWindow:
        return {GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME)};
    case bsNone:
        break;
    }
    return {};
}

// One pixel less than the normal or small system caption height, depending on the style; zero for
// bsNone, so the caption then has no height.
int CaptionHeightFor(TFormBorderStyle style) {
    switch (style) {
    case bsSingle:
    case bsSizeable:
    case bsDialog:
        return GetSystemMetrics(SM_CYCAPTION) - 1;
    case bsToolWindow:
    case bsSizeToolWin:
        return GetSystemMetrics(SM_CYSMCAPTION) - 1;
    case bsNone:
        break;
    }
    return 0;
}

TBorderIcons ShownIconsFor(TFormBorderStyle style, TBorderIcons formIcons) {
    // With no system menu there are no buttons at all.
    if (style == bsNone || !formIcons.Contains(biSystemMenu))
        return {};
    if (IsToolWindow(style))
        return {biSystemMenu};
    TBorderIcons shown = formIcons;
    // Single and sizeable frames never show help; the >> takes biHelp out of the set.
    if (style == bsSingle || style == bsSizeable)
        shown >> biHelp;
    if (style == bsDialog)
        shown = shown - TBorderIcons{biMinimize, biMaximize};
    // Minimise and maximise come as a pair: if the form has either, both are shown, and
    // PlaceButtons greys out the one the form lacks.
    if (shown.Contains(biMinimize) || shown.Contains(biMaximize))
        shown = shown + TBorderIcons{biMinimize, biMaximize};
    return shown;
}

// The count starts at 1 for the close button. With minimise and maximise shown and SM_CXSIZE 18,
// count is 3 and the width is 3 × 16 = 48.
int ButtonAreaWidth(TFormBorderStyle style, TBorderIcons shown) {
    if (IsToolWindow(style))
        return GetSystemMetrics(SM_CXSMSIZE);
    int count = 1;
    for (TBorderIcon icon : {biMinimize, biMaximize, biHelp})
        if (shown.Contains(icon))
            ++count;
    return count * (GetSystemMetrics(SM_CXSIZE) - 2);
}

// Sets the bounds and shows the button; its enabled state is left alone and nothing is repainted.
void Place(TZarnCaptionSystemButton& button, int left, int top, int width, int height) {
    button.ButtonBounds = {left, top, width, height};
    button.SetVisible(true);
}

struct Channels {
    int red;
    int green;
    int blue;
};

// ColorToRGB turns system colours such as clBtnFace into plain RGB before the channels are split.
Channels ChannelsOf(TColor color) {
    const COLORREF rgb = ColorToRGB(color);
    return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

// Band i of count runs from begin to end; the first band has exactly the
// begin colour and the last exactly the end colour.
int BandChannel(int begin, int end, int band, int count) {
    // A single band takes the begin colour, which also keeps count - 1 from being zero in MulDiv.
    if (count < 2)
        return begin;
    // MulDiv rounds, so for begin 0, end 255 and 64 bands, band 0 gives 0, band 32 gives 130 and
    // band 63 gives 255.
    return (begin + MulDiv(band, end - begin, count - 1)) & 0xFF;
}

// With autoSize, a negative GDI height asks for a character height that follows the box, so a box
// 14 pixels high gives -9. The caller deletes the returned font.
HFONT MakeTextFont(const TFont& font, bool autoSize, int boxHeight) {
    const int height = autoSize ? -(boxHeight - 5) : font.Height();
    const TFontStyles style = font.Style();
    return CreateFontSimple(font.Name(), height, style.Contains(fsBold), style.Contains(fsItalic),
                            style.Contains(fsUnderline));
}

} // namespace

// ---- layout ------------------------------------------------------------------------

TCaptionLayout CaptionLayoutFor(TFormBorderStyle border, TBorderIcons formIcons, bool minimized,
                                int width) {
    // All rectangles are in window coordinates. Example: a sizeable form 400 wide with frame
    // metrics 4 and caption metric 19 gets CaptionRect {4, 4, 396, 22}.
    TCaptionLayout l;
    l.BorderKind = border;

    const Insets insets = InsetsFor(l.BorderKind, minimized);
    l.TopInset = insets.top;
    l.SideInset = insets.side;
    l.CaptionHeight = CaptionHeightFor(l.BorderKind);
    l.CaptionRect = {l.SideInset, l.TopInset, width - l.SideInset, l.TopInset + l.CaptionHeight};
    const RECT& caption = l.CaptionRect;

    l.ShownIcons = ShownIconsFor(l.BorderKind, formIcons);
    const bool hasSystemMenu = l.ShownIcons.Contains(biSystemMenu);

    // The icon box starts with zero width; only single and sizeable frames with a system menu
    // widen it.
    l.IconRect = {caption.left, caption.top, caption.left, caption.bottom};
    if ((l.BorderKind == bsSingle || l.BorderKind == bsSizeable) && hasSystemMenu)
        l.IconRect.right = caption.left + GetSystemMetrics(SM_CXSIZE);

    // The button area is also empty unless there is a system menu, and it keeps 2 pixels off the
    // caption's top and bottom.
    l.ButtonsRect = {caption.right, caption.top + 2, caption.right, caption.bottom - 2};
    if (hasSystemMenu)
        l.ButtonsRect.left = caption.right - ButtonAreaWidth(l.BorderKind, l.ShownIcons) - 2;

    // The text lies between the two, 2 pixels in from each, so with no icon and no buttons it
    // spans the caption less those margins.
    l.TextRect = {l.IconRect.right + 2, caption.top + 2, l.ButtonsRect.left - 2,
                  caption.bottom - 2};
    return l;
}

// FormIcons were taken from the form when the component attached, so later changes to BorderIcons
// do not reach the layout.
TCaptionLayout TZarnCaption::Layout() const {
    return CaptionLayoutFor(FOwnerForm->BorderStyle(), FormIcons, IsIconic(FormHandle),
                            WindowRect().width());
}

// From the right: a 2-pixel margin, the close button, a 2-pixel gap, then
// maximise, minimise and help touching each other. The layout disables the
// buttons the form lacks and never enables one.
void TZarnCaption::PlaceButtons(const TCaptionLayout& l) {
    // After WM_DESTROY all four buttons are null, so nothing is placed.
    if (!FCloseButton)
        return;
    if (!l.ShownIcons.Contains(biSystemMenu)) {
        for (TZarnCaptionSystemButton* button :
             {FCloseButton, FMinimizeButton, FMaximizeButton, FHelpButton})
            button->SetVisible(false);
        return;
    }
    const RECT& area = l.ButtonsRect;
    if (IsToolWindow(l.BorderKind)) {
        // A tool window's close button fills the area less 2 pixels on each side.
        Place(*FCloseButton, area.left + 2, area.top, area.width() - 4, area.height());
        return;
    }
    const int width = GetSystemMetrics(SM_CXSIZE) - 2;
    const int height = GetSystemMetrics(SM_CYSIZE) - 4;
    // Example: area.right 396 and width 16 give closeLeft 378; after the gap, maximise sits at 360
    // and minimise at 344.
    const int closeLeft = area.right - width - 2;
    Place(*FCloseButton, closeLeft, area.top, width, height);
    int edge = closeLeft - 2;
    const struct {
        TZarnCaptionSystemButton* button;
        TBorderIcon icon;
    } others[] = {
        {FMaximizeButton, biMaximize}, {FMinimizeButton, biMinimize}, {FHelpButton, biHelp}};
    for (const auto& [button, icon] : others) {
        // A hidden button leaves no gap; the next one moves into its slot.
        if (!l.ShownIcons.Contains(icon)) {
            button->SetVisible(false);
            continue;
        }
        Place(*button, edge - width, area.top, width, height);
        edge -= width;
    }
    // Maximise is shown whenever minimise is, but it works only if the form has it.
    if (!FormIcons.Contains(biMaximize))
        FMaximizeButton->SetEnabled(false);
    // The window system offers no minimize box where nothing iconifies.
    if (!FormIcons.Contains(biMinimize) ||
        !(GetWindowLong(FormHandle, GWL_STYLE) & WS_MINIMIZEBOX))
        FMinimizeButton->SetEnabled(false);
}

// ---- painting ----------------------------------------------------------------------

void TZarnCaption::PaintCaption(bool active) {
    const TCaptionLayout layout = Layout();
    // Placement comes before drawing, so the buttons are painted and hit-tested at this paint's
    // sizes.
    PlaceButtons(layout);
    const ScopedWindowDC windowDC(FormHandle);
    // A failed GDI step skips this paint, and the scoped handles release whatever was already
    // made.
    if (!windowDC.get())
        return;
    const ScopedMemoryDC memoryDC(windowDC.get());
    if (!memoryDC.get())
        return;
    const RECT& caption = layout.CaptionRect;
    // The bitmap reaches from the window's origin, so that every drawing step
    // works in window coordinates unchanged.
    const ScopedGdiObject bitmap(
        CreateCompatibleBitmap(windowDC.get(), caption.right, caption.bottom));
    if (!bitmap.get())
        return;
    // The selection is undone before the bitmap is deleted, because it was declared after the
    // bitmap.
    const ScopedSelection selected(memoryDC.get(), bitmap.get());
    // The gradient is the background; the icon, texts and buttons are drawn over it.
    DrawGradient(memoryDC.get(), caption, active);
    DrawCaptionIcon(memoryDC.get(), layout.IconRect);
    DrawCaptionTexts(memoryDC.get(), layout.TextRect, active);
    DrawButtons(memoryDC.get());
    // Only the caption rectangle is copied, so the frame around it stays untouched.
    BitBlt(windowDC.get(), caption.left, caption.top, caption.width(), caption.height(),
           memoryDC.get(), caption.left, caption.top, SRCCOPY);
}

void TZarnCaption::DrawButtons(HDC dc) {
    for (const TZarnCaptionSystemButton* button :
         {FCloseButton, FMaximizeButton, FMinimizeButton, FHelpButton})
        if (button && button->Visible())
            button->DrawButton(dc);
}

void TZarnCaption::DrawGradient(HDC dc, const RECT& caption, bool active) {
    const int width = caption.width();
    const Channels begin = ChannelsOf(active ? FActiveBeginColor : FInactiveBeginColor);
    const Channels end = ChannelsOf(active ? FActiveEndColor : FInactiveEndColor);
    const int count = FNumColors;
    // Band edges come from the band index, so the bands tile the caption without gaps and the last
    // ends at caption.right; a width of 100 with 64 bands gives bands 1 or 2 pixels wide. A count
    // of zero or less draws nothing.
    for (int band = 0; band < count; ++band) {
        const int x0 = caption.left + MulDiv(band, width, count);
        const int x1 = caption.left + MulDiv(band + 1, width, count);
        const COLORREF color = RGB(BandChannel(begin.red, end.red, band, count),
                                   BandChannel(begin.green, end.green, band, count),
                                   BandChannel(begin.blue, end.blue, band, count));
        // The selection is undone before this band's brush is deleted.
        const ScopedGdiObject brush(CreateSolidBrush(color));
        const ScopedSelection selected(dc, brush.get());
        PatBlt(dc, x0, caption.top, x1 - x0, caption.height(), PATCOPY);
    }
}

void TZarnCaption::DrawCaptionIcon(HDC dc, const RECT& iconBox) {
    const RECT box{iconBox.left + 2, iconBox.top + 1, iconBox.right, iconBox.bottom - 1};
    HICON icon = FOwnerForm->Icon()->Handle();
    // The form's icon is used first, then the application's, then the system's standard icon.
    if (!icon && Application)
        icon = Application->Icon()->Handle();
    const bool standard = !icon;
    const ScopedIcon chosen(standard ? LoadIcon(nullptr, IDI_APPLICATION) : icon, standard);
    // An empty icon box draws nothing.
    if (iconBox.right <= iconBox.left)
        return;
    const ScopedIcon copy(
        CopyImage(chosen.get(), IMAGE_ICON, box.width(), box.height(), LR_COPYFROMRESOURCE), true);
    // Zero sizes without DI_DEFAULTSIZE draw the copy at its own size, which is already the box
    // size.
    DrawIconEx(dc, box.left, box.top, copy.get(), 0, 0, 0, nullptr, DI_NORMAL);
}

// The application name, when there is one, and right after it the caption
// text: one line, vertically centred, each in its own font, one colour.
void TZarnCaption::DrawCaptionTexts(HDC dc, const RECT& textBox, bool active) {
    const COLORREF previousColor =
        SetTextColor(dc, ColorToRGB(active ? FActiveFontColor : FInactiveFontColor));
    // A transparent background keeps the gradient visible behind the letters.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    RECT box = textBox;
    RECT measured = box;
    // DT_CALCRECT widens this zero-width rectangle to the name's width without drawing, so without
    // a name it stays at box.left.
    measured.right = measured.left;
    if (!FApplicationName.empty()) {
        const ScopedGdiObject font(MakeTextFont(FApplicationNameFont, FAutoSize, box.height()));
        const ScopedSelection selected(dc, font.get());
        DrawText(dc, FApplicationName, -1, &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
        DrawText(dc, FApplicationName, -1, &box, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    }
    // When the name fills the box, box.left passes box.right and the caption text gets no room.
    box.left = measured.right;
    {
        // The box height is unchanged, so auto-sized fonts match.
        const ScopedGdiObject font(MakeTextFont(FCaptionFont, FAutoSize, box.height()));
        const ScopedSelection selected(dc, font.get());
        DrawText(dc, FOwnerForm->Caption(), -1, &box, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    }
    // The colour and background mode are put back as they were found.
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColor);
}
