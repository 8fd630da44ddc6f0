/*
 * Loads a metafile into the bound field, from a chosen file or from the clipboard, and sets
 * whether the picture keeps its proportions or fills the field. Click handlers change the field
 * first and then call Notify to tell the owner; without a bound field they do nothing. The
 * clipboard is searched for a picture first and for file names second, and the same test enables
 * or disables the clipboard button whenever the clipboard changes.
 */
#include "props/Frame_ObjGrafik.h"

#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"
#include "fields/FeldGrafik.h"
#include "pictures/ExtClipbrd.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRadioButton>
#include <QStringList>
#include <QUrl>

namespace opv {

// One hook shared by all instances. While it is set, DateiClick takes its answer and opens no
// dialog.
std::function<QString(const QString &, const QString &)> TFraObjGrafik::OnOpenFileHook;

QStringList MetafileDateienDerZwischenablage()
{
    QStringList dateien;
    const QClipboard *board = QGuiApplication::clipboard();
    // Both the clipboard and its data can be null; either way the result is an empty list.
    const QMimeData *daten = board ? board->mimeData() : nullptr;
    if (!daten || !daten->hasUrls())
        return dateien;
    for (const QUrl &url : daten->urls()) {
        // Only files of this machine: no other scheme, no other host.
        if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
            continue;
        // Tested before the conversion because toLocalFile turns a URL with another host into a
        // network path of the form //host/share.
        if (!url.host().isEmpty()
            && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            continue;
        const QString datei = url.toLocalFile();
        // A relative name would be looked up in whatever folder the program runs in.
        if (!QFileInfo(datei).isAbsolute())
            continue;
        // Judged by name alone, without opening the file. Logo.WMF passes through the
        // lower-casing, while Logo.emf.txt fails because suffix() takes only what follows the last
        // dot.
        const QString endung = QFileInfo(datei).suffix().toLower();
        if (endung == QLatin1String("emf") || endung == QLatin1String("wmf"))
            dateien.append(datei);
    }
    return dateien;
}

bool ZwischenablageHatMetafile()
{
    // Has to match the sources ZwischenablageClick reads, or the button would be enabled with
    // nothing to load.
    return !ExtClipboard().Metafile().isEmpty() || !MetafileDateienDerZwischenablage().isEmpty();
}

TFraObjGrafik::TFraObjGrafik(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjGrafik"));

    BtnDatei = new TImgButton(this);
    BtnDatei->setObjectName(QStringLiteral("BtnDatei"));
    BtnDatei->SetCaption(QStringLiteral("Grafik aus Datei laden ..."));
    BtnDatei->setGeometry(8, 6, 190, 28);
    connect(BtnDatei, &QPushButton::clicked, this, [this] { DateiClick(); });

    BtnZwischenablage = new TImgButton(this);
    BtnZwischenablage->setObjectName(QStringLiteral("BtnZwischenablage"));
    BtnZwischenablage->SetCaption(QStringLiteral("Grafik aus Zwischenablage"));
    BtnZwischenablage->setGeometry(204, 6, 190, 28);
    connect(BtnZwischenablage, &QPushButton::clicked, this, [this] { ZwischenablageClick(); });

    auto *gruppe = new TOrvGroupBox(this);
    gruppe->setObjectName(QStringLiteral("GBStretch"));
    gruppe->setTitle(QStringLiteral("Darstellung:"));
    gruppe->setGeometry(4, 40, 392, 74);
    RBSeitenverhaeltnis = new QRadioButton(QStringLiteral("Seitenverhältnis beibehalten"), gruppe);
    RBSeitenverhaeltnis->setObjectName(QStringLiteral("RBSeitenverhaeltnis"));
    RBSeitenverhaeltnis->setGeometry(10, 20, 370, 22);
    RBKomplett = new QRadioButton(QStringLiteral("Komplett ausfüllend"), gruppe);
    RBKomplett->setObjectName(QStringLiteral("RBKomplett"));
    RBKomplett->setGeometry(10, 44, 370, 22);
    RBSeitenverhaeltnis->setChecked(true);
    // Qt emits clicked for user action but not for setChecked, so SetInfos can preset the buttons
    // without writing back to the field.
    for (QRadioButton *rb : {RBSeitenverhaeltnis, RBKomplett})
        connect(rb, &QRadioButton::clicked, this, [this] { StretchClick(); });

    // The clipboard's change notices replace the viewer chain; the connection ends with the frame.
    if (QClipboard *board = QGuiApplication::clipboard())
        connect(board, &QClipboard::dataChanged, this, [this] { ClipboardChanged(); });
    // dataChanged reports later changes only, so the button's first state has to be set by hand.
    ClipboardChanged();
    setFixedSize(sizeHint());
}

TFraObjGrafik::~TFraObjGrafik() = default;

void TFraObjGrafik::SetInfos(TFeldGrafik *Feld)
{
    FFeld = Feld;
    // Unbinding leaves the buttons as they are; the handlers test FFeld themselves.
    if (!Feld)
        return;
    FUpdating = true;
    (Feld->Stretch() ? RBKomplett : RBSeitenverhaeltnis)->setChecked(true);
    FUpdating = false;
    ClipboardChanged();
}

QSize TFraObjGrafik::sizeHint() const
{
    return {400, 118};
}

void TFraObjGrafik::DateiClick()
{
    if (!FFeld)
        return;
    QString ordner = GrafikOrdner();
    QString datei;
    // The field's own folder and file are proposed only if its picture came from a file. For an
    // empty field or a clipboard picture the name stays empty and the general graphics folder is
    // used.
    if (!FFeld->Datei().isEmpty() && FFeld->Datei() != GrafikAusZwischenablage) {
        if (!FFeld->Pfad().isEmpty())
            ordner = FFeld->Pfad();
        datei = FFeld->Datei();
    }
    QString gewaehlt;
    if (OnOpenFileHook) {
        gewaehlt = OnOpenFileHook(ordner, datei);
    } else {
        gewaehlt = QFileDialog::getOpenFileName(
            this, QStringLiteral("Grafik aus Datei laden ..."), QDir(ordner).filePath(datei),
            QStringLiteral("Alle (*.emf *.wmf);;Erweiterte Metadateien (*.emf);;"
                           "Metadateien (*.wmf)"));
    }
    // An empty answer means cancelled: the field stays untouched and the owner hears nothing.
    if (gewaehlt.isEmpty())
        return;
    FFeld->LoadFromFile(gewaehlt);
    Notify();
}

void TFraObjGrafik::ZwischenablageClick()
{
    if (!FFeld)
        return;
    // A picture takes precedence over file names. If several files are listed, only the first is
    // loaded.
    if (!ExtClipboard().Metafile().isEmpty()) {
        FFeld->LoadFromClipboard();
    } else {
        const QStringList dateien = MetafileDateienDerZwischenablage();
        if (dateien.isEmpty())
            return;
        FFeld->LoadFromFile(dateien.first());
    }
    Notify();
}

void TFraObjGrafik::ClipboardChanged()
{
    BtnZwischenablage->setEnabled(ZwischenablageHatMetafile());
}

void TFraObjGrafik::StretchClick()
{
    if (FUpdating || !FFeld)
        return;
    // The two buttons exclude each other, so the state of one is enough.
    FFeld->SetStretch(RBKomplett->isChecked());
    Notify();
}

void TFraObjGrafik::Notify()
{
    if (OnGrafikChanged)
        OnGrafikChanged(this);
}

} // namespace opv
