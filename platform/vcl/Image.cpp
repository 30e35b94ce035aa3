/*
 * Shows the picture in a top-left aligned QLabel that never scales it, and redraws it each time
 * the picture's graphic reports a change.
 */
#include "platform/vcl/Image.h"

#include "platform/vcl/QtBridge.h"

#include <QLabel>
#include <QPixmap>

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setScaledContents(false);
    SetWidget(label);
    picture_.Graphic().OnChange = [this](TObject*) { PictureChanged(); };
}

void TImage::PictureChanged() {
    const QImage& image = picture_.Graphic().Image().image;
    // A null image clears the label.
    static_cast<QLabel*>(Widget())->setPixmap(image.isNull() ? QPixmap()
                                                             : QPixmap::fromImage(image));
}
