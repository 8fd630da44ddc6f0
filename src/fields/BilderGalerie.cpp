/*
 * Fetches an online picture gallery's index, previews and full pictures through replaceable
 * download functions and lets the user choose one picture. SelectGalleryPicture is the way in: it
 * checks the connection, builds the index object once and keeps it for later calls, then runs the
 * gallery dialog. The index object owns its themes and each theme owns its pictures, so the plain
 * pointers handed out end with their owners. Reading the index consumes one stream from front to
 * back, with the theme and picture constructors each taking their own share of it. Previews and
 * full pictures are downloaded only when first asked for.
 */
#include "fields/BilderGalerie.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/OnlineSettings.h"
#include "base/Optionen.h"
#include "base/TypedStream.h"
#include "controls/ExtDlg.h"
#include "controls/PictureView.h"
#include "controls/Status.h"
#include "fields/BilderGalerieDlg.h"
#include "fields/GalerieMeldungen.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace opv {
namespace {

TGalerieHttp &HttpSlot()
{
    static TGalerieHttp http;
    return http;
}

// Empty until SelectGalleryPicture has read an index without error; a failed one is never stored
// here.
std::unique_ptr<TBilderInfos> &InfosSlot()
{
    static std::unique_ptr<TBilderInfos> infos;
    return infos;
}

// The hourglass while the server is asked; put back on every way out.
class TSanduhr
{
public:
    TSanduhr() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TSanduhr() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and so take away an override set by someone
    // else.
    TSanduhr(const TSanduhr &) = delete;
    TSanduhr &operator=(const TSanduhr &) = delete;
};

void ZeigeStatus(const QString &Text, int32_t Maximum)
{
    if (FrmStatus)
        FrmStatus->ShowStatus(Text, Maximum);
}

void VerbergeStatus()
{
    if (FrmStatus)
        FrmStatus->Hide();
}

QString GalerieOrdner()
{
    // The two settings are joined as they stand, so any slash between or after them has to be part
    // of the settings.
    return OnlineSettings().GalerieUrl + OnlineSettings().GalerieUnterordner;
}

// The hook's functions count as failed when they are missing or throw.
bool Herunterladen(const QString &Address, TMemoryStream &Stream)
{
    const auto &download = GalerieHttp().DownloadFile;
    try {
        return download && download(Address, Stream);
    } catch (const std::exception &) {
        return false;
    }
}

bool HoleGepackt(const QString &Address, TMemoryStream &Stream)
{
    const auto &readCompressed = GalerieHttp().ReadCompressed;
    try {
        return readCompressed && readCompressed(Address, Stream);
    } catch (const std::exception &) {
        return false;
    }
}

bool Verbunden()
{
    const auto &check = GalerieHttp().CheckConnection;
    try {
        return check && check();
    } catch (const std::exception &) {
        return false;
    }
}

// Previews are small pictures; a larger one is decoded at a preview's size, not at its own.
constexpr int MaxVorschauPixel = 1024;

QImage DecodeVorschau(const QByteArray &Bytes)
{
    TMemoryStream stream(Bytes);
    QImageReader reader(&stream);
    const QSize size = reader.size();
    // Judged from the size the reader reports, before the pixels are decoded; a refused picture
    // gives the null image, just as a failed download does.
    if (PictureFill(Bytes, reader.format(), size).BeyondItsBytes())
        return {};
    // The longer side becomes 1024 and the proportions stay: 4000 x 2000 is read as 1024 x 512,
    // while 800 x 600 is left alone.
    if (size.isValid() && (size.width() > MaxVorschauPixel || size.height() > MaxVorschauPixel))
        reader.setScaledSize(size.scaled(MaxVorschauPixel, MaxVorschauPixel, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

void SetGalerieHttp(TGalerieHttp Http)
{
    HttpSlot() = std::move(Http);
}

const TGalerieHttp &GalerieHttp()
{
    return HttpSlot();
}

QByteArray GalerieIndexKennung()
{
    // Built at run time, so that the text does not stand in the program as one piece.
    QByteArray text;
    for (const char c : {'O', 'B', 'G', '-', 'I', 'N', 'D', 'X'})
        text += c;
    return text;
}

// The folder becomes one step of a download address, so only ASCII letters, digits, minus,
// underscore and dot pass: "Natur_2" does, "a/b" and "Bäume" do not. The names "." and ".."
// consist of permitted characters but would change the path, hence the separate test.
bool IstGalerieOrdner(const QString &Ordner)
{
    if (Ordner.isEmpty() || Ordner == QStringLiteral(".") || Ordner == QStringLiteral(".."))
        return false;
    return std::all_of(Ordner.begin(), Ordner.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'-' || u == u'_' || u == u'.';
    });
}

// --- TGalerieBildInfo ---

TGalerieBildInfo::TGalerieBildInfo(TBilderThema *Thema, TReader *Reader)
    : FThema(Thema)
{
    if (!Reader)
        return;
    // These four reads follow the order of the fields in the index; leaving one out or swapping
    // two would shift everything read after them.
    FBildNr = Reader->ReadInteger();
    FFotograf = Reader->ReadString();
    FDateigroesse = Reader->ReadInteger();
    FBildgroesse = Reader->ReadString();
}

TGalerieBildInfo::~TGalerieBildInfo() = default;

QString TGalerieBildInfo::Name() const
{
    // Number 42 gives "OBG000042". FindBild relies on the prefix being three characters long.
    return QStringLiteral("OBG") + IntToStrLeadingZeros(FBildNr, 6);
}

QString TGalerieBildInfo::GetInfos() const
{
    // The size is in KB, and from 897 KB on it is shown in MB: 897 * 100 / 1024 rounds to 88
    // hundredths, shown as 0.88 with the locale's decimal point.
    if (FDateigroesse <= 896)
        return FBildgroesse + QStringLiteral("  (ca. %1 KB)").arg(FDateigroesse);
    // Hundredths rounded halves to even; the division by 1024 is exact in binary.
    const auto hundredths = int64_t(std::nearbyint(double(FDateigroesse) * 100.0 / 1024.0));
    // The padding keeps the zero of small fractions: 1075 KB gives 105 hundredths, which split
    // into 1 and 5 and must read 1.05, not 1.5.
    const QString number = QString::number(hundredths / 100) + QLocale().decimalPoint()
        + QString::number(hundredths % 100).rightJustified(2, QLatin1Char('0'));
    return FBildgroesse + QStringLiteral("  (ca. %1 MB)").arg(number);
}

const QImage &TGalerieBildInfo::JpgImage()
{
    // A failed download is kept too, as a null image, so repeated calls do not ask the server
    // again for a preview that did not come.
    if (!FJpgImage) {
        TSanduhr sanduhr;
        const QString address = GalerieOrdner() + (FThema ? FThema->Dir() : QString()) + Name()
            + OnlineSettings().GalerieVorschauEndung;
        TMemoryStream stream;
        QImage image;
        if (Herunterladen(address, stream))
            image = DecodeVorschau(stream.Bytes());
        FJpgImage = std::make_unique<QImage>(image);
        FJpgImageRect = QRect(0, 0, image.width(), image.height());
    }
    return *FJpgImage;
}

QRect TGalerieBildInfo::JpgImageRect()
{
    // The rectangle is set only when the preview is loaded, so this call has to come first; it may
    // start a download.
    JpgImage();
    return FJpgImageRect;
}

TOgfErrorCode TGalerieBildInfo::LoadBitmap(TMemoryStream &Stream)
{
    ZeigeStatus(QStringLiteral("Download des Bildes ..."), 100);
    // Unlike the previews, the full pictures are addressed without the theme's folder.
    const QString address = GalerieOrdner() + Name() + OnlineSettings().GalerieBildEndung;
    TMemoryStream download;
    TOgfErrorCode result = hecLoadError;
    if (Herunterladen(address, download))
        result = UnpackOgfStream(download, Stream);
    VerbergeStatus();
    return result;
}

TOgfErrorCode TGalerieBildInfo::GetOgfStream(TMemoryStream *&Stream)
{
    // Only a successful load is kept, so after a failure the next call downloads again. The caller
    // gets a pointer to a stream that stays owned here and is valid until FreeOgfStream; on
    // failure it gets null.
    if (!FOgfStream) {
        auto stream = std::make_unique<TMemoryStream>();
        const TOgfErrorCode result = LoadBitmap(*stream);
        if (result != hecOK) {
            Stream = nullptr;
            return result;
        }
        FOgfStream = std::move(stream);
    }
    Stream = FOgfStream.get();
    return hecOK;
}

void TGalerieBildInfo::FreeOgfStream()
{
    FOgfStream.reset();
}

// --- TBilderThema ---

TBilderThema::TBilderThema(TReader *Reader)
{
    if (!Reader)
        return;
    FName = Reader->ReadString();
    const QString ordner = Reader->ReadString();
    // A theme with an unusable folder is still read to its end, because the reader must stand at
    // the next theme afterwards; LoadIndex then drops it.
    FGueltig = IstGalerieOrdner(ordner);
    FDir = ordner + QLatin1Char('/');
    // A true before each picture announces it, and a false ends the list.
    while (Reader->ReadBoolean()) {
        if (int32_t(FBilder.size()) >= MaxGalerieBilderJeThema)
            throw EReadError(QStringLiteral("Das Thema enthält zu viele Bilder."));
        auto bild = std::make_unique<TGalerieBildInfo>(this, Reader);
        // A number without a six-digit name could not be fetched: such a picture is left out.
        if (bild->BildNr() >= 0 && bild->BildNr() <= MaxGalerieBildNr)
            FBilder.push_back(std::move(bild));
    }
    // Pictures with the same number keep their order from the index, and FindBild returns the
    // first of them.
    std::stable_sort(FBilder.begin(), FBilder.end(),
                     [](const auto &a, const auto &b) { return a->BildNr() < b->BildNr(); });
}

TBilderThema::~TBilderThema() = default;

void TBilderThema::FillView(TPictureView &View)
{
    TPictureList items;
    items.reserve(qsizetype(FBilder.size()));
    for (const auto &bild : FBilder)
        items.append(bild.get());
    View.FillItems(items);
}

TGalerieBildInfo *TBilderThema::FindBild(const QString &Bildname) const
{
    bool ok = false;
    // "OBG000042" leaves "000042", which is read as decimal 42. The prefix itself is not compared;
    // text without a number after it finds nothing.
    const int32_t nummer = Bildname.mid(3).toInt(&ok);
    if (!ok)
        return nullptr;
    for (const auto &bild : FBilder)
        if (bild->BildNr() == nummer)
            return bild.get();
    return nullptr;
}

void TBilderThema::FreePreviewImages()
{
    // Releases the full pictures' streams; the small preview images stay cached.
    for (const auto &bild : FBilder)
        bild->FreeOgfStream();
}

// --- TBilderInfos ---

TBilderInfos::TBilderInfos()
{
    LoadIndex();
}

TBilderInfos::~TBilderInfos() = default;

void TBilderInfos::LoadIndex()
{
    TMemoryStream stream;
    // An index that could not be fetched is a failure, not an empty gallery kept for the run.
    if (!HoleGepackt(GalerieOrdner() + OnlineSettings().GalerieIndex, stream)) {
        FLastResult = obgReadError;
        return;
    }
    // Reading has to begin at the front, wherever the download left the position.
    stream.SetPosition(0);
    try {
        TReader reader(stream, 2048);
        if (reader.ReadString().toLatin1() != GalerieIndexKennung()) {
            FLastResult = obgWrongID;
            return;
        }
        if (reader.ReadInteger() != GalerieIndexVersion) {
            FLastResult = obgWrongVers;
            return;
        }
        int32_t gelesen = 0;
        int32_t bilder = 0;
        while (reader.ReadBoolean()) {
            // Themes that are dropped later count as well, so the limit bounds the reading itself.
            // The exception ends in the handler below and makes the whole index a read error.
            if (++gelesen > MaxGalerieThemen)
                throw EReadError(QStringLiteral("Das Verzeichnis enthält zu viele Themen."));
            auto thema = std::make_unique<TBilderThema>(&reader);
            bilder += thema->Count();
            if (bilder > MaxGalerieBilder)
                throw EReadError(QStringLiteral("Das Verzeichnis enthält zu viele Bilder."));
            if (thema->Gueltig())
                FThemen.push_back(std::move(thema));
        }
        // Reached only once the closing false has been read, so an index that breaks off early
        // does not count as good.
        FLastResult = obgOK;
    } catch (const std::exception &) {
        FLastResult = obgReadError;
    }
    std::stable_sort(FThemen.begin(), FThemen.end(), [](const auto &a, const auto &b) {
        return QString::compare(a->Name(), b->Name(), Qt::CaseInsensitive) < 0;
    });
}

void TBilderInfos::FillStrings(QStringList &Strings) const
{
    // A theme "Natur" with 12 pictures gives "Natur (12)". FindThema compares the bare name
    // exactly, including case, and would not find this text.
    for (const auto &thema : FThemen)
        Strings.append(QStringLiteral("%1 (%2)").arg(thema->Name()).arg(thema->Count()));
}

TBilderThema *TBilderInfos::FindThema(const QString &Name) const
{
    for (const auto &thema : FThemen)
        if (thema->Name() == Name)
            return thema.get();
    return nullptr;
}

void TBilderInfos::FreePreviewImages()
{
    for (const auto &thema : FThemen)
        thema->FreePreviewImages();
}

TBilderInfos *BilderInfos()
{
    return InfosSlot().get();
}

void FreeBilderInfos()
{
    // The dialog goes before the themes and pictures it was run on. The next selection loads the
    // index anew.
    FreeDlgBilderGalerie();
    InfosSlot().reset();
}

bool SelectGalleryPicture(std::unique_ptr<TMemoryStream> &BildStream,
                          QString &Thema,
                          QString &BildName)
{
    // With an index already loaded there is no question and no new index download, only the
    // connection test.
    if (BilderInfos()) {
        if (!Verbunden()) {
            MsgNoConnect().ExecuteParams({GalerieServerName()});
            return false;
        }
        return DlgBilderGalerie().Execute(BildStream, Thema, BildName);
    }
    if (Optionen().GalerieConfirm) {
        TExtDialog &frage = DlgGalerieInternet();
        // The box is cleared each time and read only after answer 1, so a tick together with a
        // refusal does not switch the question off.
        frage.CheckBoxChecked = false;
        if (frage.ExecuteParams({GalerieServerName()}) != 1)
            return false;
        if (frage.CheckBoxChecked)
            Optionen().GalerieConfirm = false;
    }
    // The inner block ends the hourglass before the result messages or the gallery dialog open.
    std::unique_ptr<TBilderInfos> infos;
    {
        TSanduhr sanduhr;
        ZeigeStatus(QStringLiteral("Internetverbindung wird hergestellt ... "), 0);
        if (!Verbunden()) {
            VerbergeStatus();
            MsgNoConnect().ExecuteParams({GalerieServerName()});
            return false;
        }
        ZeigeStatus(QStringLiteral("Bilder werden gesucht ... "), 0);
        infos = std::make_unique<TBilderInfos>();
        VerbergeStatus();
    }
    // Returning here discards the failed index, so the next call tries again. A wrong identifier
    // gets the same message as a read error; only a wrong version has its own.
    if (infos->LastResult() != obgOK) {
        if (infos->LastResult() == obgWrongVers)
            MsgOBGWrongVers().Execute();
        else
            MsgOBGReadError().Execute();
        return false;
    }
    InfosSlot() = std::move(infos);
    return DlgBilderGalerie().Execute(BildStream, Thema, BildName);
}

} // namespace opv
