#pragma once
// The save dialog of imported pictures: the standard file controls with a panel beside them that
// sets the JPEG quality while a JPEG file is chosen.
#include <QFileDialog>
#include <QStringList>

#include <cstdint>

class QGroupBox;
class QLabel;
class QSlider;

namespace opv {

// A filter in the form "Name|*.a;*.b|Name|*.c" as name filters of a file dialog; the patterns of
// each entry are kept too, so that the dialog can tell what the chosen entry stands for.
struct TDateiFilter
{
    QStringList Namen;
    QStringList Muster;
};
TDateiFilter DateiFilterAus(const QString &Filter);

class TOrvSaveDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit TOrvSaveDialog(QWidget *Parent = nullptr);

    // True on OK with the chosen name in FileName(); JPEGCompression goes in as the slider's
    // position and comes back as the position chosen.
    bool Execute(int32_t &JPEGCompression);

    QString Filter() const { return FFilter; }
    void SetFilter(const QString &Value);
    // 1-based, as the entry of the filter.
    int32_t FilterIndex() const;
    void SetFilterIndex(int32_t Value);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }
    bool OverwritePrompt() const { return !testOption(DontConfirmOverwrite); }
    void SetOverwritePrompt(bool Value) { setOption(DontConfirmOverwrite, !Value); }

    // The quality group follows the entry chosen.
    void UpdateJpegGroup();

    QGroupBox *GBJpeg = nullptr;
    QLabel *LbJpegText = nullptr;
    QSlider *TBJpeg = nullptr;
    QLabel *LbHoch = nullptr;
    QLabel *LbNiedrig = nullptr;
    QLabel *LbFaktor = nullptr;

    // Completes a name without extension by the chosen entry's before the dialog closes.
    void accept() override;

private:
    void ZeigeFaktor();

    QString FFilter;
    TDateiFilter FTeile;
    QString FFileName;
};

// The filter of a new save dialog: bitmaps, then JPEG.
inline constexpr const char *OrvSaveStandardFilter
    = "Bitmaps (*.bmp)|*.bmp|JPEG-Grafikdatei (*.jpg)|*.jpg";

} // namespace opv
