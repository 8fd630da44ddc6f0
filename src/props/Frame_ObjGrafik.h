#pragma once
// The metafile graphic field's own settings: a metafile from a file or the clipboard, scaled or
// stretched.
#include "base/Basics.h"

#include <QString>
#include <QWidget>

#include <functional>

class QRadioButton;

namespace opv {

class TFeldGrafik;
class TImgButton;

// The metafile files the clipboard names: local files ending in .emf or .wmf only, in their
// order.
QStringList MetafileDateienDerZwischenablage();
// A metafile picture or metafile files are on the clipboard.
bool ZwischenablageHatMetafile();

class TFraObjGrafik : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjGrafik(QWidget *Parent = nullptr);
    ~TFraObjGrafik() override;

    // The field stays the owner's; nullptr unbinds.
    void SetInfos(TFeldGrafik *Feld);
    TFeldGrafik *Feld() const { return FFeld; }

    QSize sizeHint() const override;

    // Answers for the file dialog in tests: given the start folder and file, the chosen file
    // (empty: cancelled).
    static std::function<QString(const QString &Ordner, const QString &Datei)> OnOpenFileHook;

    TImgButton *BtnDatei = nullptr;
    TImgButton *BtnZwischenablage = nullptr;
    QRadioButton *RBSeitenverhaeltnis = nullptr;
    QRadioButton *RBKomplett = nullptr;

    TNotifyEvent OnGrafikChanged;

private:
    void DateiClick();
    void ZwischenablageClick();
    void ClipboardChanged();
    void StretchClick();
    void Notify();

    TFeldGrafik *FFeld = nullptr;
    bool FUpdating = false;
};

} // namespace opv
