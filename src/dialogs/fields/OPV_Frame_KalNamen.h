#pragma once
// The texts a calendar grid field draws besides the day cells' contents: day numbers, weekday
// names, calendar weeks and month names. One family: each frame has a group for the text outside
// the day cells with alignment, direction and a font whose name, style, colour and size each may
// be taken over or left to the field's font; three add format settings of their own.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TFeldKalender;
class TFloatInput;
class TFontInfo;
class TMyCheckBox;
class TMyRadioButton;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;
class TTextInfo;

class TFraKalNamen : public QWidget
{
    Q_OBJECT
public:
    // The field stays the caller's; a hidden frame loads when it is next shown.
    void SetInfos(TFeldKalender *Feld);
    TFeldKalender *Feld() const { return FFeld; }
    bool MustUpdate() const { return FMustUpdate; }

    TOrvGroupBox *GBAnzeigeAussen = nullptr;
    TOrvGroupBox *GBAusrichtung = nullptr;
    TDataComboBox *CoBHorzAusr = nullptr;
    TDataComboBox *CoBVertAusr = nullptr;
    TOrvGroupBox *GBRichtung = nullptr;
    TMyRadioButton *RBNormal = nullptr;
    TMyRadioButton *RBNachUnten = nullptr;
    TMyRadioButton *RBNachOben = nullptr;
    TOrvGroupBox *GBSchrift = nullptr;
    TMyCheckBox *CBSArt = nullptr;
    TDataComboBox *CoBSArt = nullptr;
    TMyCheckBox *CBSStyle = nullptr;
    TDataComboBox *CoBSStyle = nullptr;
    TMyCheckBox *CBSFarbe = nullptr;
    TOrvColorBox *CoBSFarbe = nullptr;
    TMyCheckBox *CBSGroesse = nullptr;
    TFloatInput *FISGroesse = nullptr;
    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnChanged;

protected:
    // Prefix names the controls ("TagDa" gives CBTagDaSArt, RBTagDaNachOben, ...); Titel is the
    // caption of the group of the text outside the day cells.
    TFraKalNamen(const QString &Prefix, const QString &Titel, QWidget *Parent);
    void showEvent(QShowEvent *Event) override;

    virtual TFontInfo &Font() const = 0;
    virtual TTextInfo &Text() const = 0;
    // The members' own controls, loaded before the common part.
    virtual void LadeEigene() { }
    void Changed();
    bool Updating() const { return FUpdating; }

    // Where the members put their own controls, above the common part.
    QVBoxLayout *FSpalte = nullptr;
    // The font group's grid: rows 0 to 3 are name, style, colour and size; column 2 is free.
    QGridLayout *FSchriftRaster = nullptr;
    QString FPrefix;
    TFeldKalender *FFeld = nullptr;

private:
    void Laden();
    void FillStyles(const QString &Name, int32_t Bits);

    TEingabeWerte FWerte;
    bool FUpdating = false;
    bool FMustUpdate = false;
};

class TFraKalTagesdatum : public TFraKalNamen
{
    Q_OBJECT
public:
    explicit TFraKalTagesdatum(QWidget *Parent = nullptr);

    TOrvGroupBox *GBTagDaAnzeige = nullptr;
    TDataComboBox *CobTagDaFormat = nullptr;

protected:
    TFontInfo &Font() const override;
    TTextInfo &Text() const override;
    void LadeEigene() override;
};

class TFraKalWochentage : public TFraKalNamen
{
    Q_OBJECT
public:
    explicit TFraKalWochentage(QWidget *Parent = nullptr);

    TOrvGroupBox *GBWoTagAnzeige = nullptr;
    TDataComboBox *CoBWoTagFormat = nullptr;
    TMyCheckBox *CBWoTagGrossBst = nullptr;
    TMyCheckBox *CBWoTagSFarbeSa = nullptr;
    TOrvColorBox *CoBWoTagSFarbeSa = nullptr;
    TMyCheckBox *CBWoTagSFarbeSo = nullptr;
    TOrvColorBox *CoBWoTagSFarbeSo = nullptr;
    TMyCheckBox *CBWoTagSStyleSa = nullptr;
    TDataComboBox *CoBWoTagSStyleSa = nullptr;
    TMyCheckBox *CBWoTagSStyleSo = nullptr;
    TDataComboBox *CoBWoTagSStyleSo = nullptr;

protected:
    TFontInfo &Font() const override;
    TTextInfo &Text() const override;
    void LadeEigene() override;
};

class TFraKalKalenderWochen : public TFraKalNamen
{
    Q_OBJECT
public:
    explicit TFraKalKalenderWochen(QWidget *Parent = nullptr);

protected:
    TFontInfo &Font() const override;
    TTextInfo &Text() const override;
};

class TFraKalMonatsnamen : public TFraKalNamen
{
    Q_OBJECT
public:
    explicit TFraKalMonatsnamen(QWidget *Parent = nullptr);

    TOrvGroupBox *GBMonatAnzeige = nullptr;
    TDataComboBox *CoBMonatFormat = nullptr;
    TOrvPanel *PnMonatName = nullptr;
    TDataComboBox *CoBMonatName = nullptr;
    TMyCheckBox *CBMonatGrossBst = nullptr;

protected:
    TFontInfo &Font() const override;
    TTextInfo &Text() const override;
    void LadeEigene() override;
};

} // namespace opv
