#pragma once
// The owner-drawn list of installed font families, each drawn in its own design with its class
// picture, and the group of check boxes that filters the list by font class. Shared by the font
// picker and the special characters dialog.
#include "base/Basics.h"
#include "controls/MyComboBox.h"
#include "graphics/FontStuff.h"

#include <QGroupBox>
#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QPushButton;

namespace opv {

class TGPStringFormat;

class TFontFamilyBox : public TMyComboBox
{
    Q_OBJECT
public:
    explicit TFontFamilyBox(QWidget *parent = nullptr);
    ~TFontFamilyBox() override;

    // Lists every installed family of the classes in Filter and the family Shown whatever its
    // class, and shows Shown in the edit part. Raises nothing.
    void Fill(TFontFamilies Filter, const QString &Shown);
    // The family shown; the last one filled or chosen.
    QString FamilyName() const;
    // The font class of an entry.
    TFontFamily ItemFamily(int32_t index) const;

    // The special characters dialog draws its items slightly differently: the text rectangle may
    // start above the item, and the bracketed name appears for any name reaching above its box.
    bool CharDialogDrawing() const { return FCharDialogDrawing; }
    void SetCharDialogDrawing(bool Value) { FCharDialogDrawing = Value; }

    void
    DrawItem(QPainter &painter, int32_t index, const QRect &rect, TOwnerDrawState state) override;

    // OnChange (inherited) is raised when the user chooses another family.

protected:
    void Change() override;

private:
    void DrawFamilyName(QPainter &painter,
                        const QString &Name,
                        TFontFamily FontClass,
                        const QRect &rect,
                        const QColor &FontColor);

    bool FCharDialogDrawing = false;
    bool FFilling = false;
    QString FFamilyName;
    // No wrapping, near alignment, vertically centred, trimmed with an ellipsis.
    std::unique_ptr<TGPStringFormat> FStringFormat;
};

// The group "Schriftklassen in Aufklappliste "Schriftart":" with one check box per font class
// and the button that shows all classes.
class TFontClassGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TFontClassGroup(QWidget *parent = nullptr);

    TFontFamilies Families() const { return FFamilies; }
    // Sets the boxes; raises nothing.
    void SetFamilies(TFontFamilies Value);
    // The classes "Alle Schriftklassen anzeigen" sets: all seven, or without ffDontCare where the
    // "Ohne Angabe" box is hidden.
    TFontFamilies AllFamilies() const;
    // The special characters dialog hides "Ohne Angabe".
    void SetDontCareVisible(bool Value);

    QCheckBox *CBDontCare = nullptr;
    QCheckBox *CBRoman = nullptr;
    QCheckBox *CBSwiss = nullptr;
    QCheckBox *CBModern = nullptr;
    QCheckBox *CBScript = nullptr;
    QCheckBox *CBDecorative = nullptr;
    QCheckBox *CBSymbol = nullptr;
    QPushButton *BtnAllFamilies = nullptr;

    // Raised after the user changed the filter.
    TNotifyEvent OnChange;

private:
    QCheckBox *Box(TFontFamily Family) const;
    void BoxClicked(TFontFamily Family, bool Checked);
    void AllClicked();

    TFontFamilies FFamilies;
    bool FDontCareVisible = true;
};

} // namespace opv
