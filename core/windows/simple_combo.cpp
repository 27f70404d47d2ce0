#include "core/windows/simple_combo.h"

#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace core::windows {

namespace {

// The application's style, except that a combo box is drawn as an edit line:
// its edit field takes the whole inside of the frame and no arrow is drawn.
class EditLineComboStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        if (cc != CC_ComboBox) return QProxyStyle::subControlRect(cc, opt, sc, w);
        const int frame = frameWidth(opt, w);
        switch (sc) {
            case SC_ComboBoxEditField:
                return opt->rect.adjusted(frame, frame, -frame, -frame);
            case SC_ComboBoxArrow:
                return QRect();
            case SC_ComboBoxListBoxPopup:
            case SC_ComboBoxFrame:
            default:
                return opt->rect;
        }
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        if (cc != CC_ComboBox) {
            QProxyStyle::drawComplexControl(cc, opt, p, w);
            return;
        }
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*opt);
        frame.lineWidth = frameWidth(opt, w);
        frame.midLineWidth = 0;
        frame.state |= State_Sunken;
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &frame, p, w);
    }

    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                     const QPoint& pos, const QWidget* w) const override {
        if (cc == CC_ComboBox) return opt->rect.contains(pos) ? SC_ComboBoxEditField : SC_None;
        return QProxyStyle::hitTestComplexControl(cc, opt, pos, w);
    }

private:
    int frameWidth(const QStyleOption* opt, const QWidget* w) const {
        return QProxyStyle::pixelMetric(PM_DefaultFrameWidth, opt, w);
    }
};

// The application's style with a drop-down arrow as narrow as the layouts
// were drawn with, so that a narrow box keeps room for its text.
class NarrowArrowComboStyle : public QProxyStyle {
public:
    static constexpr int kArrowWidth = 16;

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        if (cc != CC_ComboBox) return QProxyStyle::subControlRect(cc, opt, sc, w);
        const int frame = QProxyStyle::pixelMetric(PM_ComboBoxFrameWidth, opt, w);
        const QRect inside = opt->rect.adjusted(frame, frame, -frame, -frame);
        switch (sc) {
            case SC_ComboBoxEditField:
                return inside.adjusted(0, 0, -kArrowWidth, 0);
            case SC_ComboBoxArrow:
                return QRect(inside.right() - kArrowWidth + 1, opt->rect.top(), kArrowWidth,
                             opt->rect.height());
            default:
                return QProxyStyle::subControlRect(cc, opt, sc, w);
        }
    }
};

}  // namespace

void narrowArrow(QComboBox* box) {
    auto* s = new NarrowArrowComboStyle;
    s->setParent(box);
    box->setStyle(s);
}

SimpleCombo::SimpleCombo(QWidget* parent) : QComboBox(parent) {
    // The style lives with the box; the box keeps only a guarded pointer to it.
    auto* s = new EditLineComboStyle;
    s->setParent(this);
    setStyle(s);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The edit line keeps the application's look of an edit line.
    lineEdit()->setFrame(false);
}

}  // namespace core::windows
