/*
 * Shows the object embedded in a field, with its class and its picture, and lets the user remove
 * it or choose how it fills the field. SetInfos gives the field's object to the container, which
 * paints it from the stored presentation, while OleKlassenName reads the class out of the object's
 * own compound file. Removing runs the other way: the container empties its copy and raises
 * OnChanged, and the frame writes the empty object back into the field before it tells its owner.
 * FUpdating keeps the loading of a field from being taken for a user's change.
 */
#include "props/Frame_ObjObjekt.h"

#include "base/MemoryStream.h"
#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"
#include "fields/FeldObjekt.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "props/FrameHelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QtEndian>

#include <optional>

namespace opv {

namespace {

const QString CompObjName = QStringLiteral("\u0001CompObj");
// Names longer than this are no class names but damage.
constexpr uint32_t MaxNamenLaenge = 256;

// Reads the little-endian values and length-prefixed texts of a stream, never past its end.
class TLeser
{
public:
    // Keeps a reference and no copy, so the byte array must outlive the reader; in OleKlassenName
    // the local strom does.
    explicit TLeser(const QByteArray &Daten)
        : FDaten(Daten)
    {
    }
    std::optional<uint32_t> Zahl()
    {
        // A failed read leaves FPos where it was: at position 10 of 12 bytes, 14 is past the end
        // and the answer is nullopt.
        if (FPos + 4 > FDaten.size())
            return std::nullopt;
        const uint32_t wert = qFromLittleEndian<uint32_t>(FDaten.constData() + FPos);
        FPos += 4;
        return wert;
    }
    bool Ueberspringe(qsizetype Anzahl)
    {
        if (Anzahl < 0 || FPos + Anzahl > FDaten.size())
            return false;
        FPos += Anzahl;
        return true;
    }
    // A text of Laenge bytes including its closing zero.
    std::optional<QString> Text(uint32_t Laenge)
    {
        // The length itself comes from the stored bytes, so it is held against both limits before
        // anything is taken.
        if (Laenge > MaxNamenLaenge || FPos + qsizetype(Laenge) > FDaten.size())
            return std::nullopt;
        QByteArray bytes = FDaten.mid(FPos, Laenge);
        FPos += Laenge;
        // The text ends at its first zero, but FPos has moved on by the full length: 6 bytes
        // holding a, b, c, zero, x, y give "abc" and the next read starts after the y.
        const qsizetype ende = bytes.indexOf('\0');
        if (ende >= 0)
            bytes.truncate(ende);
        return QString::fromLatin1(bytes).trimmed();
    }

private:
    const QByteArray &FDaten;
    qsizetype FPos = 0;
};

// A stored DIB as a picture: the file head a BMP reader wants is put in front of it.
QImage DibBild(const QByteArray &Dib)
{
    // The fields read below end at byte 36, so this check also covers them.
    if (Dib.size() < 40)
        return {};
    const uint32_t kopf = qFromLittleEndian<uint32_t>(Dib.constData());
    const uint16_t bits = qFromLittleEndian<uint16_t>(Dib.constData() + 14);
    const uint32_t kompression = qFromLittleEndian<uint32_t>(Dib.constData() + 16);
    const uint32_t farben = qFromLittleEndian<uint32_t>(Dib.constData() + 32);
    if (kopf < 40 || kopf > uint32_t(Dib.size()) || farben > 256)
        return {};
    uint32_t palette = farben ? farben : (bits <= 8 ? (1u << bits) : 0);
    uint32_t masken = (kopf == 40 && kompression == 3) ? 12 : 0;
    // The offset of the pixels from the start of the file. An 8-bit picture with a head of 40
    // bytes and no colour count has a full palette, so 14 + 40 + 256 * 4 + 0 = 1078. The 12 bytes
    // are the three colour masks that follow a 40-byte head; longer heads hold them inside.
    const uint32_t versatz = 14 + kopf + palette * 4 + masken;
    QByteArray datei(14, '\0');
    datei[0] = 'B';
    datei[1] = 'M';
    qToLittleEndian<uint32_t>(uint32_t(14 + Dib.size()), datei.data() + 2);
    qToLittleEndian<uint32_t>(versatz, datei.data() + 10);
    datei.append(Dib);
    return FillableImageFromData(datei, "BMP");
}

} // namespace

// Damage before the end of the type name gives an empty result. Damage after it costs only the
// program identifier, and the type name is returned instead.
QString OleKlassenName(const TOleObjekt &Objekt)
{
    if (Objekt.Empty())
        return {};
    TCompoundFile datei;
    if (!datei.Open(Objekt.Speicher()))
        return {};
    const std::optional<QByteArray> strom = datei.Stream(CompObjName);
    if (!strom)
        return {};
    TLeser leser(*strom);
    // The head, then the type's name shown to users, then the clipboard format, then the
    // program identifier.
    if (!leser.Ueberspringe(28))
        return {};
    const auto typLaenge = leser.Zahl();
    if (!typLaenge)
        return {};
    const auto typName = leser.Text(*typLaenge);
    if (!typName)
        return {};
    QString programm;
    // The marker decides what has to be skipped: after the two highest values a four-byte format
    // number, after zero nothing, otherwise a format name of that many bytes. If this went wrong,
    // the identifier's length would be read from the wrong place.
    if (const auto marke = leser.Zahl()) {
        bool weiter = true;
        if (*marke == 0xFFFFFFFFu || *marke == 0xFFFFFFFEu)
            weiter = leser.Zahl().has_value();
        else if (*marke != 0)
            weiter = leser.Text(*marke).has_value();
        if (weiter)
            if (const auto laenge = leser.Zahl(); laenge && *laenge > 0)
                programm = leser.Text(*laenge).value_or(QString());
    }
    return programm.isEmpty() ? *typName : programm;
}

TMyOLEContainer::TMyOLEContainer(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("OLEContainer"));
    resize(100, 100);
}

TMyOLEContainer::~TMyOLEContainer() = default;

// Raises no OnChanged, unlike DestroyObject: showing a field's object is no change to the field.
void TMyOLEContainer::SetObjekt(const TOleObjekt &Objekt)
{
    FObjekt = Objekt;
    update();
}

void TMyOLEContainer::DestroyObject()
{
    if (FObjekt.Empty())
        return;
    FObjekt.Clear();
    update();
    if (OnChanged)
        OnChanged(this);
}

void TMyOLEContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect innen = rect().adjusted(2, 2, -2, -2);
    const TOlePraesentation &p = FObjekt.Praesentation();
    QRectF ziel = innen;
    if (p.Ausdehnung.width() > 0 && p.Ausdehnung.height() > 0) {
        // The object is centred in its proportions.
        QSizeF groesse = p.Ausdehnung;
        // An extent of 200 by 100 in a widget of 100 by 100 pixels has 96 by 96 to fit into and is
        // drawn 96 by 48, centred.
        groesse.scale(innen.size(), Qt::KeepAspectRatio);
        ziel = QRectF(QPointF(0, 0), groesse);
        ziel.moveCenter(QRectF(innen).center());
    }
    if (p.Art == TOlePraesentation::paDib) {
        const QImage bild = DibBild(p.Daten);
        if (!bild.isNull()) {
            painter.drawImage(ziel, bild);
            return;
        }
    } else if (p.Art != TOlePraesentation::paKeine) {
        // Whatever is neither a DIB nor absent is tried as a metafile. The stream is handed over
        // with soOwned, so it is not deleted here.
        std::unique_ptr<TGPMetafile> meta = StreamToGPMetafile(new TMemoryStream(p.Daten), soOwned);
        if (meta && meta->GetLastStatus() == Ok) {
            TGPGraphics graphics(&painter);
            graphics.DrawImage(meta.get(),
                               MakeGPRectF(float(ziel.x()), float(ziel.y()), float(ziel.width()),
                                           float(ziel.height())));
            return;
        }
    }
    // Reached without a presentation and also when the stored one cannot be decoded, so this text
    // can appear although the container holds an object.
    painter.setPen(Qt::red);
    painter.drawText(innen, Qt::AlignCenter | Qt::TextWordWrap, KeinObjektText);
}

TFraObjObjekt::TFraObjObjekt(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjObjekt"));

    OLEContainer = new TMyOLEContainer(this);
    OLEContainer->setGeometry(8, 6, 100, 100);
    OLEContainer->OnChanged = [this](QObject *) {
        ContainerChanged();
    };

    LbKlasse = new QLabel(this);
    LbKlasse->setObjectName(QStringLiteral("LbKlasse"));
    LbKlasse->setGeometry(116, 6, 280, 22);

    auto knopf = [this](TImgButton *&Button, const char *Name, const QString &Caption, int32_t Y) {
        Button = new TImgButton(this);
        Button->setObjectName(QLatin1String(Name));
        Button->SetCaption(Caption);
        Button->setGeometry(116, Y, 280, 24);
    };
    knopf(BtnNeu, "BtnNeu", QStringLiteral("Neues Objekt erzeugen und einfügen ..."), 30);
    knopf(BtnEinfuegen, "BtnEinfuegen", QStringLiteral("Objekt aus Zwischenablage einfügen"), 56);
    knopf(BtnBearbeiten, "BtnBearbeiten", QStringLiteral("Objekt bearbeiten ..."), 82);
    knopf(BtnEntfernen, "BtnEntfernen", QStringLiteral("Objekt entfernen"), 108);
    // Objects of other programs can neither be made nor run here.
    const QString keinContainer
        = QStringLiteral("Objekte anderer Programme können hier nicht erzeugt oder bearbeitet "
                         "werden.");
    for (TImgButton *btn : {BtnNeu, BtnEinfuegen, BtnBearbeiten}) {
        btn->setEnabled(false);
        btn->setToolTip(keinContainer);
    }
    connect(BtnEntfernen, &QPushButton::clicked, this, [this] { EntfernenClick(); });

    MakeStretchGroup(this, 138, QStringLiteral("Komplett ausfüllend (sofern möglich)"), RBSeitenverhaeltnis, RBKomplett,
                     [this] { StretchClick(); });

    if (QClipboard *board = QGuiApplication::clipboard())
        connect(board, &QClipboard::dataChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
    setFixedSize(sizeHint());
}

TFraObjObjekt::~TFraObjObjekt() = default;

void TFraObjObjekt::SetInfos(TFeldObjekt *Feld)
{
    FFeld = Feld;
    // While this is set, StretchClick and ContainerChanged return before they touch the field.
    FUpdating = true;
    if (Feld) {
        (Feld->Stretch() ? RBKomplett : RBSeitenverhaeltnis)->setChecked(true);
        OLEContainer->SetObjekt(Feld->Objekt());
    } else {
        OLEContainer->SetObjekt(TOleObjekt());
    }
    FUpdating = false;
    // Caption and buttons are read from the container, so they follow once it holds the new
    // object.
    UpdateCaption();
    UpdateButtons();
}

QSize TFraObjObjekt::sizeHint() const
{
    return {400, 216};
}

void TFraObjObjekt::UpdateButtons()
{
    BtnEinfuegen->setEnabled(FFeld && OLEContainer->CanPaste());
    BtnBearbeiten->setEnabled(false);
    BtnEntfernen->setEnabled(FFeld && OLEContainer->HatObjekt());
}

void TFraObjObjekt::UpdateCaption()
{
    if (!OLEContainer->HatObjekt()) {
        LbKlasse->setText(KeinObjektText);
        return;
    }
    const QString klasse = OLEContainer->OleClassName();
    LbKlasse->setText(klasse);
    // Without an object the label alone changes and this event is not raised.
    if (OnChangeCaption)
        OnChangeCaption(this, QStringLiteral("Informationen zum Objekt (OLE): ") + klasse);
}

void TFraObjObjekt::EntfernenClick()
{
    if (!FFeld)
        return;
    // The field is not touched here: the container's OnChanged leads to ContainerChanged, which
    // writes the empty object back.
    OLEContainer->DestroyObject();
}

void TFraObjObjekt::ContainerChanged()
{
    update();
    if (FUpdating || !FFeld)
        return;
    // The container's object goes back into the field.
    FFeld->SetObjekt(OLEContainer->Objekt());
    // The field is told once it has the new object. The owner's event comes last, when field,
    // caption and buttons agree.
    FFeld->ObjektChanged();
    UpdateCaption();
    UpdateButtons();
    if (OnObjektChanged)
        OnObjektChanged(this);
}

void TFraObjObjekt::StretchClick()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetStretch(RBKomplett->isChecked());
    if (OnObjektChanged)
        OnObjektChanged(this);
}

} // namespace opv
