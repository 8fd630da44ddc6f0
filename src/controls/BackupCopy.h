#pragma once
#include <QDialog>
#include <QString>

class QLabel;

namespace opv {

class TExtProgressBar;
class TWin7Animate;
class TYsflCompress;
struct TlzhFileStats;

// The small window shown while data are backed up into an archive or restored from one: the
// copy animation, the progress of the archive and the source and target.
class TFrmBackupCopy : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBackupCopy(QWidget *parent = nullptr);
    ~TFrmBackupCopy() override;

    // Shows the window for a backup into the target.
    void ZeigeBackup(const QString &target);
    // Shows the window for a restore from the source.
    void ZeigeRestore(const QString &source);
    void Start();
    void Pause();

    // Follows the archive's progress: the bar shows the total completion and the label of the
    // moving side the file in work. A handler the archive had is called as before; once the
    // window is gone only that handler is.
    void Attach(TYsflCompress &archive);

    QLabel *LbQuelle = nullptr;
    QLabel *LbZiel = nullptr;
    TWin7Animate *Animate1 = nullptr;
    TExtProgressBar *ProgressBar1 = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void ShowWindow();
    void ShowProgress(const TlzhFileStats &stats);

    bool FRestore = false;
};

} // namespace opv
