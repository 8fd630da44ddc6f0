/*
 * Shows the progress of an archive while it is written or unpacked. ZeigeBackup and ZeigeRestore
 * record the direction, fill the fixed side's label in grey and open the window. Attach hooks into
 * the archive's status event, which then drives the bar and the label of the other side. The
 * direction flag decides which label that is, so one of the two must run before progress arrives.
 */
#include "controls/BackupCopy.h"

#include "base/OrvArchive.h"
#include "controls/ProgressLine.h"
#include "controls/Win7Animate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace opv {

namespace {

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &bounds, Qt::Alignment align)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

void SetTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

// These flags leave a title bar without a close button. Size, label positions and font are all in
// pixels, so a change to one has to fit the others.
TFrmBackupCopy::TFrmBackupCopy(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmBackupCopy"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(423, 136);

    auto *source = MakeLabel(this, "LbQuelleText", QRect(8, 88, 52, 16), Qt::AlignRight);
    source->setText(QStringLiteral("Quelle:"));
    auto *target = MakeLabel(this, "LbZielText", QRect(8, 112, 52, 16), Qt::AlignRight);
    target->setText(QStringLiteral("Ziel:"));
    LbQuelle = MakeLabel(this, "LbQuelle", QRect(64, 88, 345, 16), Qt::AlignLeft);
    LbZiel = MakeLabel(this, "LbZiel", QRect(64, 112, 345, 16), Qt::AlignLeft);

    Animate1 = new TWin7Animate(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->SetCommonAVI(aviCopyFiles);
    Animate1->SetStopFrame(31);
    Animate1->setGeometry(80, 0, 272, 60);

    ProgressBar1 = new TExtProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetSmooth(true);
    ProgressBar1->setGeometry(64, 64, 345, 17);
}

TFrmBackupCopy::~TFrmBackupCopy() = default;

void TFrmBackupCopy::ShowWindow()
{
    // Centres on the area free of task bars; without a screen the window stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ProgressBar1->SetPosition(0);
    show();
    Start();
    // Lets the window paint itself before the caller starts work that may keep the event loop
    // waiting.
    QCoreApplication::processEvents();
}

void TFrmBackupCopy::ZeigeBackup(const QString &target)
{
    FRestore = false;
    setWindowTitle(QStringLiteral("Sichern der Daten ..."));
    LbZiel->setText(target);
    SetTextColour(LbZiel, Qt::gray);
    LbQuelle->clear();
    SetTextColour(LbQuelle, Qt::black);
    ShowWindow();
}

void TFrmBackupCopy::ZeigeRestore(const QString &source)
{
    FRestore = true;
    setWindowTitle(QStringLiteral("Wiederherstellen der Daten ..."));
    LbQuelle->setText(source);
    SetTextColour(LbQuelle, Qt::gray);
    LbZiel->clear();
    SetTextColour(LbZiel, Qt::black);
    ShowWindow();
}

void TFrmBackupCopy::Start()
{
    Animate1->SetActive(true);
}

void TFrmBackupCopy::Pause()
{
    Animate1->SetActive(false);
}

// The animation runs only while this is the active window. The visibility test ignores activation
// changes that arrive while it is hidden.
void TFrmBackupCopy::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isVisible()) {
        if (isActiveWindow())
            Start();
        else
            Pause();
    }
    QDialog::changeEvent(event);
}

void TFrmBackupCopy::Attach(TYsflCompress &archive)
{
    const QPointer<TFrmBackupCopy> window(this);
    // The old handler is copied into the capture before the new one replaces it. Attaching twice
    // to the same archive chains the handlers, so each status would then update the window twice.
    archive.OnStatus
        = [window, previous = archive.OnStatus](TYsflCompress &sender, const TlzhFileStats &stats) {
              if (window)
                  window->ShowProgress(stats);
              if (previous)
                  previous(sender, stats);
          };
}

void TFrmBackupCopy::ShowProgress(const TlzhFileStats &stats)
{
    ProgressBar1->SetMax(100);
    ProgressBar1->SetPosition(stats.TotalCompletion);
    // A restore shows just the file name, a backup the full IFName.
    if (FRestore)
        LbZiel->setText(QFileInfo(stats.IFName).fileName());
    else
        LbQuelle->setText(stats.IFName);
}

} // namespace opv
