/*
 * Loads the built-in icon picture into whatever graphic is passed.
 */
#include "app/AppIcon.h"

#include "content/glyphs/app_icon.xpm"

void LoadAppIcon(TGraphic& picture) {
    picture.LoadFromXpm(app_icon_xpm);
}
