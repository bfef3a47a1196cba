/*
 * Recolours icons and images for the active theme. Each public method either returns the resource
 * unchanged, when the style's row turns recolouring off, or hands it to the helpers. The helpers
 * load it, give every pixel one colour while keeping its alpha, and rebuild the icon size by size.
 * instantiate looks the platform id up in a fixed table. The window-text colour is read from the
 * application palette once, at construction, so a later palette change does not reach
 * TextColorIcon.
 */
#include "platformstyle.h"

#include "functionui/styleconfig.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>

namespace {

struct PlatformStyleRow
{
    const char* platformId;
    bool styleFlag1;
    bool recolourIcons;
    bool styleFlag3;
};

const PlatformStyleRow platform_styles[] = {
    {"macosx", false, false, true},
    {"windows", true, false, false},
    {"other", true, true, false},
};

// Every pixel takes the colour and keeps its own alpha, so the icon keeps its shape and edges.
void MakeSingleColorImage(QImage& img, const QColor& colour)
{
    // Converting first makes each scanline an array of unpremultiplied 32-bit QRgb values,
    // whatever format the file loaded in, which the reinterpret_cast below relies on.
    img = img.convertToFormat(QImage::Format_ARGB32);
    // Masking off the alpha byte lets the loop OR the colour into each pixel: pixel 0x80123456
    // with colour #FFBA26 becomes 0x80FFBA26.
    const QRgb rgb = colour.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = (line[x] & 0xFF000000u) | rgb;
    }
}

QIcon ColorizeIcon(const QIcon& ico, const QColor& colour)
{
    QIcon new_ico;
    // Only Normal/Off pixmaps are carried over, one per available size; an icon with no sizes
    // there yields an empty icon.
    const QList<QSize> sizes = ico.availableSizes(QIcon::Normal, QIcon::Off);
    for (const QSize& sz : sizes) {
        QImage img(ico.pixmap(sz).toImage());
        MakeSingleColorImage(img, colour);
        new_ico.addPixmap(QPixmap::fromImage(img), QIcon::Normal, QIcon::Off);
    }
    return new_ico;
}

QImage ColorizeImage(const QString& filename, const QColor& colour)
{
    QImage img(filename);
    // A missing or unreadable file gives a null image, returned as it is.
    if (!img.isNull())
        MakeSingleColorImage(img, colour);
    return img;
}

QIcon ColorizeIcon(const QString& filename, const QColor& colour)
{
    // Through QIcon, which on a scaled screen takes the double-size image beside the file too.
    const QIcon icon(filename);
    if (icon.availableSizes(QIcon::Normal, QIcon::Off).isEmpty())
        return QIcon();
    return ColorizeIcon(icon, colour);
}

} // namespace

PlatformStyle::PlatformStyle(const QString& _name, bool _styleFlag1, bool _recolourIcons, bool _styleFlag3)
    : name(_name), styleFlag1(_styleFlag1), recolourIcons(_recolourIcons), styleFlag3(_styleFlag3),
      windowTextColour(QApplication::palette().color(QPalette::Current, QPalette::WindowText))
{
}

QColor PlatformStyle::SingleColor() const
{
    if (CStyleConfig::GetInstance()->GetStyleType() == 1)
        return QColor(0x71, 0x90, 0xFF);
    return QColor(0xFF, 0xBA, 0x26);
}

QIcon PlatformStyle::SingleColorIcon(const QString& filename) const
{
    // With recolouring off, the file's own icon is returned and the theme colour is never
    // consulted.
    if (!recolourIcons)
        return QIcon(filename);
    return ColorizeIcon(filename, SingleColor());
}

QIcon PlatformStyle::SingleColorIcon(const QIcon& icon) const
{
    if (!recolourIcons)
        return icon;
    return ColorizeIcon(icon, SingleColor());
}

QImage PlatformStyle::SingleColorImage(const QString& filename) const
{
    if (!recolourIcons)
        return QImage(filename);
    return ColorizeImage(filename, SingleColor());
}

QIcon PlatformStyle::TextColorIcon(const QString& filename) const
{
    return ColorizeIcon(filename, windowTextColour);
}

QIcon PlatformStyle::TextColorIcon(const QIcon& icon) const
{
    return ColorizeIcon(icon, windowTextColour);
}

PlatformStyle* PlatformStyle::instantiate(const QString& platformId)
{
    for (const PlatformStyleRow& row : platform_styles) {
        if (platformId == QLatin1String(row.platformId))
            return new PlatformStyle(platformId, row.styleFlag1, row.recolourIcons, row.styleFlag3);
    }
    return nullptr;
}
