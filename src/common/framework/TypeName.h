#pragma once
// The C++ qualified name of a class ("Quillon::Common::SaveManager"), for log lines.
#include <string>
#include <typeinfo>

namespace Quillon::Common {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

}  // namespace Quillon::Common
