/*
 * Keeps the single display factory in a function-local static, so setter and getter share it.
 */
#include "core/windows/storehouse_view.h"

#include <utility>

namespace core::windows {

StorehouseViewFactory& storehouseViewFactory() {
    static StorehouseViewFactory factory;
    return factory;
}

void setStorehouseViewFactory(StorehouseViewFactory factory) {
    storehouseViewFactory() = std::move(factory);
}

}  // namespace core::windows
