#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>

// Turns icon resources into icons in the colour of the active theme. The main window owns the
// one instance, made for the platform id "other", so icons are always recoloured.
class PlatformStyle
{
public:
    // A new style for a known platform id ("macosx", "windows", "other"; case-sensitive),
    // owned by the caller; null for any other id.
    static PlatformStyle* instantiate(const QString& platformId);

    PlatformStyle(const QString& name, bool styleFlag1, bool recolourIcons, bool styleFlag3);

    // The theme colour: #7190FF for the theme "blue", else #FFBA26.
    QColor SingleColor() const;

    // Loaded from the file and recoloured in the theme colour (when this platform recolours).
    QIcon SingleColorIcon(const QString& filename) const;
    QIcon SingleColorIcon(const QIcon& icon) const;
    QImage SingleColorImage(const QString& filename) const;

    // Always recoloured, in the palette's window-text colour.
    QIcon TextColorIcon(const QString& filename) const;
    QIcon TextColorIcon(const QIcon& icon) const;

private:
    QString name;
    bool styleFlag1;
    bool recolourIcons;
    bool styleFlag3;
    QColor windowTextColour;
};
