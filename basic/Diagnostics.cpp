#include "basic/Diagnostics.h"

namespace basic {

void Diagnostics::Add(int line, int column, std::string message) {
    if (list_.size() > Limit)
        return;
    if (list_.size() == Limit) {
        list_.push_back({line, column, "Too many problems: fix these first, then check again"});
        return;
    }
    list_.push_back({line, column, std::move(message)});
}

} // namespace basic
