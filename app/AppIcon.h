#pragma once
// The application icon (32 x 32), for the application object, the windows'
// captions and the pictures that show it.

#include "platform/vcl/Graphics.h"

void LoadAppIcon(TGraphic& picture);
