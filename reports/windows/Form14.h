// The silo report "筒仓打印": the shown silo measurement as a document (the
// heading, the point table, the caption bar and the summary) in its preview.
// Opened modeless by the silo display's print button; a further request
// while it is open rebuilds it for the measurement shown then.
#pragma once

#include <QDialog>

#include "print/preview/PreviewPane.h"

namespace reports {

class Form14 : public QDialog {
    Q_OBJECT
public:
    explicit Form14(QWidget* parent = nullptr);

    print::PreviewPane* VSPrinter1;

    // Builds the report from the shared state and the silo display's labels.
    void Form_Load();
};

}  // namespace reports
