#pragma once
// The metafile graphic field: a Windows metafile (WMF or EMF) kept inside the document, drawn over
// an area fill.

#include "document/FelderBasis.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QIODevice;

namespace opv {

class TMyGraphics;
class TReader;
class TWriter;

// What a graphic field taken from the clipboard lists as its file.
inline const QString GrafikAusZwischenablage = QStringLiteral("(Aus Zwischenablage)");

// The standard graphics folder, with a trailing "/": fields store an empty path for its files.
QString GrafikOrdner();
// The length of a metafile by its own head (WMF with or without placeable head, EMF); -1 when
// the bytes start no metafile.
qint64 MetafileLaenge(const QByteArray &Kopf);

class TFeldGrafik : public TFeldFlaeche
{
public:
    // An empty graphic field stored inside, not stretched.
    TFeldGrafik(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY);
    // A new field holding the bytes of a metafile file; the path is left empty when the file
    // lies in the standard graphics folder. The field stays empty when the file cannot be read.
    TFeldGrafik(TLayoutBereich *Bereich,
                TPreview *Preview,
                float PosX,
                float PosY,
                const QString &Filename);
    // A detached copy: no area, no view.
    explicit TFeldGrafik(const TFeldGrafik &Source);
    // The clone and the copy of the factory.
    TFeldGrafik(const TFeldGrafik &Source, TCopyKind Kind, float OffsetX = 0, float OffsetY = 0);
    ~TFeldGrafik() override;

    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis &Source) override;
    void FreeMoveBitmap() override;
    void Paint(TMyGraphics *Graphics) override;
    void PaintOnBitmap(TMyGraphics *Graphics) override;
    void RemoveImagePathInfos() override;
    bool HasImage() const override { return HasGraphic(); }

    // The metafile of files before version 17, which stands outside the field's typed values:
    // in the raw stream after all typed values, or as one binary value right after them (groups
    // and monthly pictures). Without the inside flag the file named by FullName is read instead.
    // Reading the record takes a binary value that follows it at once, and reads the named
    // file; these then do nothing, so the metafile is taken once wherever it stood.
    void _ReadGrafik(QIODevice &Stream);
    void _ReadGrafik(TReader &Reader);

    bool HasGraphic() const { return !FGrafik.isEmpty(); }
    const QByteArray &Grafik() const { return FGrafik; }
    void SetGrafik(const QByteArray &Value);
    bool Intern() const { return FIntern; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    const QString &Pfad() const { return FPfad; }
    const QString &Datei() const { return FDatei; }
    // The folder (the standard graphics folder when none is stored) followed by the file name.
    QString FullName() const;

    // Stores name and path of the file, then loads its bytes; false when it could not be read.
    bool LoadFromFile(const QString &FileName);
    // Loads the bytes of FullName when that file exists; else the graphic stays as it is.
    bool LoadMetafile();
    // A metafile on the clipboard, else the first metafile file copied there.
    bool LoadFromClipboard();

    // The area fill, then the graphic into the rectangle (relative to the field centre) turned
    // by Angle degrees.
    void PaintGrafik(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle);

private:
    void CopyGrafikValues(const TFeldGrafik &Source);
    void ReadGrafikBytes(const QByteArray &Bytes);
    void SetDateiName(const QString &FileName);
    void DrawGrafik(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle);

    QByteArray FGrafik;
    bool FIntern = true;
    bool FStretch = false;
    QString FPfad;
    QString FDatei;
    // The metafile of the record last read has been taken.
    bool FGrafikGelesen = false;
};

// Makes the kind known to the field collection.
void RegisterFeldGrafik();

// Loads dropped or pasted files into a graphic field: the first metafile; false when nothing could
// be read.
bool LadeFeldGrafik(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap);

} // namespace opv
