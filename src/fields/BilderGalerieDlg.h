#pragma once
// The gallery's selection dialog: themes, their pictures as thumbnails, preview and loading.
#include <QDialog>
#include <QString>

#include <memory>

namespace opv {

class TMemoryStream;

class TDlgBilderGalerie : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBilderGalerie(QWidget *parent = nullptr);
    ~TDlgBilderGalerie() override;

    bool Execute(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName);
};

// Made on first use, on the index in force.
TDlgBilderGalerie &DlgBilderGalerie();
void FreeDlgBilderGalerie();

} // namespace opv
