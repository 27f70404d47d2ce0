// A label for a hint that names a path, such as the backup window's
// "创建…文件夹后进行数据保存!". Its text wraps at any character, as a path has
// no words to break at; a hint too long for the label even so shows the path
// with its middle cut ("…") and the whole hint as the label's tooltip. The
// label keeps the place and size its layout gives it.
#pragma once

#include <QLabel>

namespace core::windows {

class HintLabel : public QLabel {
    Q_OBJECT
    // How the text is wrapped, for whoever judges what the label draws.
    Q_PROPERTY(bool wrapAnywhere READ wrapAnywhere CONSTANT)
public:
    explicit HintLabel(QWidget* parent = nullptr);

    // Shows `hint`, cutting `path` inside it when the whole does not fit.
    void setHint(const QString& hint, const QString& path);
    const QString& hint() const { return hint_; }
    bool wrapAnywhere() const { return true; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int textFlags() const;
    QRect textRoom() const;
    void refit();

    QString hint_, path_;
};

// `text` laid out in `font` with `flags` inside `room`: `text` itself when it
// fits, else `text` with the middle of its first `part` cut ("…") just as far
// as needed (all of it when even that is not enough).
QString cutToFit(const QString& text, const QString& part, const QFont& font, const QRect& room,
                 int flags);

}  // namespace core::windows
