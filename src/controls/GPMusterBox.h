#pragma once
#include "base/Basics.h"
#include "controls/OrvPanel.h"

#include <QString>
#include <QStringList>

#include <functional>

class QImage;

namespace opv {

class TGPImage;
class TGPTexture;
class TImgButton;
class TMyComboBox;

// The picture of the pool's texture of that name; nullptr when there is none.
TGPImage *FindTextureImage(const QString &Mustername);
// Loads the pool from the folder: files with the suffixes ("bmp", without dot).
void LoadTextures(const QString &Path, const QStringList &Suffixe);

// A drop-down of the textures of the pool, each with a sample and its name, and a button that
// adds a picture file to the pool.
class TGPMusterBox : public TOrvPanel
{
    Q_OBJECT
public:
    explicit TGPMusterBox(QWidget *parent = nullptr);

    void Reload();
    // Adds the texture made from the file; a file without a picture raises a German message
    // and adds nothing.
    void LoadAndAddBitmap(const QString &FileName);
    // What the button does with AutoLoad: the file goes into Path (under a free name when it
    // comes from elsewhere) and is added; a copy that holds no picture is removed again.
    void AddFile(const QString &FileName);

    TGPTexture *Texture() const;
    void SetTexture(TGPTexture *value);
    QString Text() const;
    void SetText(const QString &value);
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t value);
    int32_t BtnWidth() const;
    void SetBtnWidth(int32_t value);

    bool AutoLoad = false;
    // The texture folder, ending with "/".
    QString Path;

    TMyComboBox *ComboBox() const { return FComboBox; }
    TImgButton *ImgButton() const { return FImgButton; }

    // Asks for the picture file to add; empty when the user cancels. Replaceable for tests.
    std::function<QString(QWidget *parent)> AskFileName;
    static QString AskPictureFile(QWidget *parent);
    // The dialog's filters in Qt's form.
    static QStringList PictureFilters();

    TNotifyEvent OnChange;
    TNotifyEvent OnBtnClick;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BtnClicked();
    void Selected();
    void DrawTextureItem(int32_t index, const QRect &rect);

    TMyComboBox *FComboBox;
    TImgButton *FImgButton;
    int32_t FItemIndex = -1;
    bool FDoNotify = true;
};

} // namespace opv
