#include "fields/OrvSaveDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace opv {

namespace {

constexpr int32_t QualitaetMin = 1;
constexpr int32_t QualitaetMax = 100;

// The line breaks of the captions are written as carriage returns.
QString Zeilen(const char *Text)
{
    return QString::fromUtf8(Text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

TDateiFilter DateiFilterAus(const QString &Filter)
{
    TDateiFilter ergebnis;
    const QStringList teile = Filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString name = teile[i].trimmed();
        const QString muster = teile[i + 1].trimmed();
        // The dialog reads the patterns from the last brackets of a name, so the brackets the
        // name shows give way to the patterns that really apply.
        if (name.endsWith(QLatin1Char(')'))) {
            const qsizetype auf = name.lastIndexOf(QLatin1Char('('));
            if (auf > 0)
                name = name.left(auf).trimmed();
        }
        QString liste = muster;
        liste.replace(QLatin1Char(';'), QLatin1Char(' '));
        ergebnis.Namen.append(name + QStringLiteral(" (") + liste + QLatin1Char(')'));
        ergebnis.Muster.append(muster);
    }
    return ergebnis;
}

TOrvSaveDialog::TOrvSaveDialog(QWidget *Parent)
    : QFileDialog(Parent)
{
    setObjectName(QStringLiteral("OrvSaveDialog"));
    setOption(DontUseNativeDialog);
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnJpeg"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 0, 0, 0);
    GBJpeg = new QGroupBox(QStringLiteral("JPEG-Datei:"), panel);
    GBJpeg->setObjectName(QStringLiteral("GBJpeg"));
    auto *gruppe = new QGridLayout(GBJpeg);
    LbJpegText = new QLabel(Zeilen("Beim Speichern des Bildes als\rJPEG-Grafik kann die Größe\r"
                                   "der Datei und damit die Qualität\rdes gespeicherten Bildes\r"
                                   "beinflusst werden:"),
                            GBJpeg);
    LbJpegText->setObjectName(QStringLiteral("LbJpegText"));
    gruppe->addWidget(LbJpegText, 0, 0, 1, 3);
    LbHoch = new QLabel(Zeilen("Hohe\rQualität\r(Große\rDatei)"), GBJpeg);
    LbHoch->setObjectName(QStringLiteral("LbHoch"));
    TBJpeg = new QSlider(Qt::Vertical, GBJpeg);
    TBJpeg->setObjectName(QStringLiteral("TBJpeg"));
    TBJpeg->setRange(QualitaetMin, QualitaetMax);
    TBJpeg->setPageStep(10);
    TBJpeg->setTickInterval(10);
    TBJpeg->setTickPosition(QSlider::TicksBothSides);
    TBJpeg->setInvertedAppearance(true);
    LbNiedrig = new QLabel(Zeilen("Niedrige\rQualität\r(Kleine\rDatei)"), GBJpeg);
    LbNiedrig->setObjectName(QStringLiteral("LbNiedrig"));
    gruppe->addWidget(LbHoch, 1, 0, Qt::AlignTop);
    gruppe->addWidget(TBJpeg, 1, 1, 2, 1);
    gruppe->addWidget(LbNiedrig, 2, 0, Qt::AlignBottom);
    LbFaktor = new QLabel(GBJpeg);
    LbFaktor->setObjectName(QStringLiteral("LbFaktor"));
    gruppe->addWidget(LbFaktor, 1, 2, 2, 1, Qt::AlignVCenter);
    panelLayout->addWidget(GBJpeg);
    panelLayout->addStretch(1);
    if (auto *raster = qobject_cast<QGridLayout *>(layout()))
        raster->addWidget(panel, 0, raster->columnCount(), raster->rowCount(), 1);
    else if (layout())
        layout()->addWidget(panel);

    connect(TBJpeg, &QSlider::valueChanged, this, [this] { ZeigeFaktor(); });
    connect(this, &QFileDialog::filterSelected, this, [this] { UpdateJpegGroup(); });
    SetFilter(QString::fromUtf8(OrvSaveStandardFilter));
    ZeigeFaktor();
}

void TOrvSaveDialog::SetFilter(const QString &Value)
{
    if (Value == FFilter)
        return;
    FFilter = Value;
    FTeile = DateiFilterAus(Value);
    setNameFilters(FTeile.Namen);
    UpdateJpegGroup();
}

int32_t TOrvSaveDialog::FilterIndex() const
{
    return int32_t(FTeile.Namen.indexOf(selectedNameFilter())) + 1;
}

void TOrvSaveDialog::SetFilterIndex(int32_t Value)
{
    if (Value >= 1 && Value <= FTeile.Namen.size())
        selectNameFilter(FTeile.Namen[Value - 1]);
    UpdateJpegGroup();
}

void TOrvSaveDialog::UpdateJpegGroup()
{
    const int32_t index = FilterIndex();
    const bool jpeg = index >= 1 && FTeile.Muster[index - 1] == QStringLiteral("*.jpg");
    GBJpeg->setEnabled(jpeg);
}

void TOrvSaveDialog::ZeigeFaktor()
{
    LbFaktor->setText(QStringLiteral("%1 x").arg(101 - TBJpeg->value()));
}

void TOrvSaveDialog::accept()
{
    // The name is completed here, so that the overwrite question asks about the file written.
    const QStringList dateien = selectedFiles();
    if (!dateien.isEmpty()) {
        QString name = dateien.constFirst();
        const int32_t index = FilterIndex();
        if (QFileInfo(name).suffix().isEmpty() && index >= 1) {
            // Characters 2 to 5 of the pattern: ".jpg" of "*.jpg".
            const QString muster = FTeile.Muster[index - 1].section(QLatin1Char(';'), 0, 0);
            name += muster.mid(1, 4);
            selectFile(name);
        }
    }
    QFileDialog::accept();
}

bool TOrvSaveDialog::Execute(int32_t &JPEGCompression)
{
    TBJpeg->setValue(std::clamp(JPEGCompression, QualitaetMin, QualitaetMax));
    ZeigeFaktor();
    UpdateJpegGroup();
    if (!FFileName.isEmpty())
        selectFile(FFileName);
    const bool ok = exec() == QDialog::Accepted && !selectedFiles().isEmpty();
    QToolTip::hideText();
    if (!ok)
        return false;
    FFileName = selectedFiles().constFirst();
    JPEGCompression = TBJpeg->value();
    return true;
}

} // namespace opv
