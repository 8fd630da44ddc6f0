#pragma once
// The hint text pool: hints that begin with "#" are looked up by key, and "~" in any hint becomes
// a line break.
#include <QString>

#include <map>

namespace opv {

class TTextPool
{
public:
    TTextPool();

    void AddText(const QString &ID, const QString &Text);
    // "<???>" for a key that is not in the pool.
    QString GetText(const QString &ID) const;
    void ShowHint(QString &HintStr) const;

private:
    // Keys compare without regard to case, as the sorted list of the texts did.
    struct TKeyLess
    {
        bool operator()(const QString &A, const QString &B) const
        {
            return A.compare(B, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, QString, TKeyLess> FTexte;
};

// The program's pool with the texts of the start, made on first use. Making it also gives the
// application's hints their light yellow and a five times longer showing time.
TTextPool &TextPool();

} // namespace opv
