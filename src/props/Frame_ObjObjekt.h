#pragma once
// The embedded object field's own settings. Objects of other programs cannot be run here: the
// frame shows the stored object's class and picture and can remove it; inserting, editing and
// pasting are switched off.
#include "base/Basics.h"
#include "fields/OleSpeicher.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QRadioButton;

namespace opv {

class TFeldObjekt;
class TImgButton;

// The caption that names an object's class.
using TChangeCaptionEvent = std::function<void(QObject *Sender, const QString &Caption)>;

// The class an object names of itself (its program identifier, else its type name); empty
// when the object's bytes hold neither.
QString OleKlassenName(const TOleObjekt &Objekt);

// The frame's own copy of the field's object with its picture; the platform's container stands
// here.
class TMyOLEContainer : public QWidget
{
    Q_OBJECT
public:
    explicit TMyOLEContainer(QWidget *Parent = nullptr);
    ~TMyOLEContainer() override;

    const TOleObjekt &Objekt() const { return FObjekt; }
    void SetObjekt(const TOleObjekt &Objekt);
    bool HatObjekt() const { return !FObjekt.Empty(); }
    void DestroyObject();
    QString OleClassName() const { return OleKlassenName(FObjekt); }
    // Nothing here can take an object from the clipboard.
    bool CanPaste() const { return false; }

    TNotifyEvent OnChanged;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    TOleObjekt FObjekt;
};

class TFraObjObjekt : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjObjekt(QWidget *Parent = nullptr);
    ~TFraObjObjekt() override;

    // The field stays the owner's; nullptr unbinds.
    void SetInfos(TFeldObjekt *Feld);
    TFeldObjekt *Feld() const { return FFeld; }

    QSize sizeHint() const override;

    TMyOLEContainer *OLEContainer = nullptr;
    QLabel *LbKlasse = nullptr;
    TImgButton *BtnNeu = nullptr;
    TImgButton *BtnEinfuegen = nullptr;
    TImgButton *BtnBearbeiten = nullptr;
    TImgButton *BtnEntfernen = nullptr;
    QRadioButton *RBSeitenverhaeltnis = nullptr;
    QRadioButton *RBKomplett = nullptr;

    TNotifyEvent OnObjektChanged;
    TChangeCaptionEvent OnChangeCaption;

private:
    void UpdateButtons();
    void UpdateCaption();
    void EntfernenClick();
    void StretchClick();
    void ContainerChanged();

    TFeldObjekt *FFeld = nullptr;
    bool FUpdating = false;
};

} // namespace opv
