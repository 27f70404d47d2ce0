// Our own pictures for the image buttons of the depot-plan windows, drawn in
// code: 158/159 OK pressed/released and 160/161 Cancel pressed/released of
// the plan-position window, 162/163 OK and 164/165 Cancel of the chooser.
#pragma once

#include <QPixmap>

namespace config {

// A null pixmap for any other id.
QPixmap planButtonPicture(int id);

}  // namespace config
