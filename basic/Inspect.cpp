/*
 * Builds the variables pane and the call-stack text for a paused program from the Machine's slots.
 * VisibleVariables lists the form's variables first, then the slots of the procedure at the front
 * of the call stack. It ends with that procedure's Statics, which live among the module slots
 * under the name "Procedure.variable". ViewOf turns each entry into text. It shows an array by its
 * bounds and first ten elements, and a Variant with the type it holds now.
 */
#include "basic/Inspect.h"

namespace basic {

namespace {

// A long array would flood the pane: its bounds and first few elements do.
constexpr std::size_t ShownElements = 10;

// A declared type is shown as it stands. A Variant also names its current type, as in "Variant
// (Integer)".
std::string TypeOf(Type declared, const Value& v) {
    if (declared != Type::Variant)
        return std::string(TypeName(declared));
    return "Variant (" + std::string(TypeName(v.type)) + ")";
}

std::string ArrayText(const Machine& machine, const ArrayData& array) {
    // An array with no bounds yet has no elements to show.
    if (array.bounds.empty())
        return "(not sized yet)";
    std::string text = "(";
    for (std::size_t d = 0; d < array.bounds.size(); ++d) {
        if (d)
            text += ", ";
        text += std::to_string(array.bounds[d].first) + " To " + std::to_string(array.bounds[d].second);
    }
    text += "):";
    // Elements are read by flat index up to ShownElements. A 0 To 14 array shows its bounds, ten
    // values and ", ...".
    for (std::size_t i = 0; i < array.size() && i < ShownElements; ++i)
        text += (i ? ", " : " ") + machine.ShowValue(array.Get(i));
    if (array.size() > ShownElements)
        text += ", ...";
    return text;
}

VariableView ViewOf(const Machine& machine, const std::string& scope, const std::string& name, Type declared,
                    const Variable* variable, const Value& value) {
    if (variable && variable->array)
        return {scope, name, std::string(TypeName(declared)) + "()", ArrayText(machine, *variable->array)};
    return {scope, name, TypeOf(declared, value), machine.ShowValue(value)};
}

} // namespace

std::vector<VariableView> VisibleVariables(const Machine& machine) {
    std::vector<VariableView> views;
    const Program& program = machine.program();
    // The front of the call stack is the innermost frame. With no calls running, only the form's
    // variables are listed.
    const Procedure* current = machine.CallDepth() ? machine.CallStack().front().procedure : nullptr;
    const std::string staticPrefix = current ? current->name + "." : std::string();
    for (std::size_t slot = 0; slot < program.moduleSlotNames.size(); ++slot) {
        const auto& [name, type] = program.moduleSlotNames[slot];
        const Variable* variable = machine.ModuleVariable(int(slot));
        if (!variable)
            continue;
        // Names with a dot are a procedure's Statics. They are shown later under that procedure,
        // not under Form.
        if (name.find('.') == std::string::npos)
            views.push_back(ViewOf(machine, "Form", name, type, variable, variable->value));
    }
    if (!current)
        return views;
    for (std::size_t slot = 0; slot < current->slotNames.size(); ++slot) {
        const auto& [name, type] = current->slotNames[slot];
        // Slots without a name are skipped and never shown.
        if (name.empty())
            continue;
        const Value* value = machine.FrameValue(0, int(slot));
        if (!value)
            continue;
        views.push_back(ViewOf(machine, current->name, name, type, machine.FrameVariable(0, int(slot)), *value));
    }
    for (std::size_t slot = 0; slot < program.moduleSlotNames.size(); ++slot) {
        const auto& [name, type] = program.moduleSlotNames[slot];
        // rfind at 0 tests whether the name starts with the prefix. Stripping the prefix shows
        // "Tick.count" as count under Tick.
        if (name.rfind(staticPrefix, 0) != 0)
            continue;
        const Variable* variable = machine.ModuleVariable(int(slot));
        if (variable)
            views.push_back(
                ViewOf(machine, current->name, name.substr(staticPrefix.size()), type, variable, variable->value));
    }
    return views;
}

std::vector<std::string> CallStackLines(const Machine& machine) {
    std::vector<std::string> lines;
    for (const FrameView& frame : machine.CallStack())
        lines.push_back(frame.procedure->name + ", line " + std::to_string(frame.line));
    return lines;
}

} // namespace basic
