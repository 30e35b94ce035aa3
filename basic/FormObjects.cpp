// The form's objects: Command1, Timer1 and the form (Form1 or Me) with their
// properties, the form's drawing methods and properties, Err and Debug; read
// in values and set or used in statements.

#include "basic/Parser.h"

#include "basic/Drawing.h"
#include "basic/Suggestions.h"

#include <tuple>

namespace basic {

// A name is an object only when it is a bare identifier that no variable in scope shadows. The
// lowercased word is compared, so FORM1, Form1 and Me all give Form.
Parser::ObjectKind Parser::ObjectNamed(const Token& t) const {
    if (t.kind != Tok::Ident || scopes_.Lookup(t.word))
        return ObjectKind::None;
    if (t.word == "command1")
        return ObjectKind::Command1;
    if (t.word == "form1" || t.word == "me")
        return ObjectKind::Form;
    if (t.word == "timer1")
        return ObjectKind::Timer1;
    if (t.word == "err")
        return ObjectKind::Err;
    if (t.word == "debug")
        return ObjectKind::Debug;
    return ObjectKind::None;
}

// Any kind other than Form or Timer1 gives Command1. Here it is reached only from cases where the
// object is Command1, Timer1 or Form.
Control Parser::ControlOf(ObjectKind kind) {
    return kind == ObjectKind::Form     ? Control::Form
           : kind == ObjectKind::Timer1 ? Control::Timer1
                                        : Control::Command1;
}

// The properties each object has, and how a learner is told them.
ControlProperty Parser::PropertyNamed(const Token& object, const Token& member) {
    struct Named {
        std::string_view name;
        ControlProperty property;
    };
    // The tables are built once. Command1's table also serves any kind that is neither Form nor
    // Timer1.
    static const std::vector<Named> command1 = {
        {"Caption", ControlProperty::Caption}, {"Enabled", ControlProperty::Enabled},
        {"Visible", ControlProperty::Visible}, {"Left", ControlProperty::Left},
        {"Top", ControlProperty::Top},         {"Width", ControlProperty::Width},
        {"Height", ControlProperty::Height},
    };
    static const std::vector<Named> form = {
        {"Caption", ControlProperty::Caption},
        {"Width", ControlProperty::Width},
        {"Height", ControlProperty::Height},
    };
    static const std::vector<Named> timer1 = {
        {"Enabled", ControlProperty::Enabled},
        {"Interval", ControlProperty::Interval},
    };
    const ObjectKind kind = ObjectNamed(object);
    const std::vector<Named>& names = kind == ObjectKind::Form     ? form
                                      : kind == ObjectKind::Timer1 ? timer1
                                                                   : command1;
    // Each table name is lowercased and compared with the token's word, which is already
    // lowercased, so the match ignores case.
    for (const Named& n : names)
        if (member.word == LowerCase(n.name))
            return n.property;
    // For the form the message also lists its drawing properties, which are not in the table. The
    // statement and read paths send those to FindDrawProperty before this lookup.
    const char* has = kind == ObjectKind::Form
                          ? "Caption, Width, Height, ForeColor, BackColor, FillColor, FillStyle, DrawWidth, "
                            "ScaleMode, ScaleWidth, ScaleHeight, CurrentX and CurrentY"
                      : kind == ObjectKind::Timer1 ? "Enabled and Interval"
                                                   : "Caption, Enabled, Visible, Left, Top, Width and Height";
    // Suggestions come only from the table's names, in their written case. For example, "Captoin"
    // on Command1 can be offered Caption.
    std::vector<std::string> known;
    for (const Named& n : names)
        known.emplace_back(n.name);
    FailAt(member, object.text + " has no property " + member.text + ": it has " + has,
           ProblemKind::UnknownMember, member.text, ClosestName(member.text, known));
}

// PSet, Line and Circle, with or without Me. before them. Line is a method
// only where its point follows: "Line (" or "Line -(".
bool Parser::IsDrawingMethod(std::string_view word) {
    return word == "pset" || word == "line" || word == "circle";
}

bool Parser::AtDrawingMethod() const {
    // A variable or procedure with a drawing method's name keeps its own meaning, so a Sub named
    // Line is called, not drawn.
    if (!IsDrawingMethod(Peek().word) || scopes_.Lookup(Peek().word) || scopes_.FindProcedure(Peek().word))
        return false;
    // A "-" right after the name is accepted only for Line, whose "Line -(x, y)" form has no start
    // point.
    if (Peek(1).kind == Tok::Operator && Peek(1).text == "-")
        return Peek().word == "line";
    // Otherwise a "(" must follow at once, so "Line = 3" or a bare "Circle" is not taken as a
    // drawing call.
    return Peek(1).kind == Tok::LParen;
}

// (x, y)
std::pair<ExprPtr, ExprPtr> Parser::ParsePoint(std::string_view method) {
    Expect(Tok::LParen, "( and the point's x for " + std::string(method));
    ExprPtr x = ParseExpression();
    Expect(Tok::Comma, "a comma between the point's x and y");
    ExprPtr y = ParseExpression();
    Expect(Tok::RParen, ") to close the point");
    return {std::move(x), std::move(y)};
}

// Any word that is not pset or circle is parsed as Line. Callers reach this only through
// IsDrawingMethod.
void Parser::ParseDrawingMethod(const Token& method) {
    if (method.word == "pset") {
        auto dot = std::make_unique<DrawPoint>();
        std::tie(dot->x, dot->y) = ParsePoint("PSet");
        // The colour is optional and stays unset when no comma follows.
        if (Accept(Tok::Comma))
            dot->color = ParseExpression();
        code_.EmitAction(std::move(dot), method.line);
        return;
    }
    if (method.word == "circle") {
        auto circle = std::make_unique<DrawCircle>();
        std::tie(circle->x, circle->y) = ParsePoint("Circle");
        Expect(Tok::Comma, "a comma and the circle's radius");
        circle->radius = ParseExpression();
        if (Accept(Tok::Comma))
            circle->color = ParseExpression();
        code_.EmitAction(std::move(circle), method.line);
        return;
    }
    auto line = std::make_unique<DrawLine>();
    // Without "(", the start point stays unset, as in "Line -(100, 100)".
    if (At(Tok::LParen))
        std::tie(line->x1, line->y1) = ParsePoint("Line");
    ExpectOperator("-", "- and the line's end point, as in Line (0, 0)-(100, 100)");
    std::tie(line->x2, line->y2) = ParsePoint("Line");
    // After the end point come ", colour", ", colour, B" or ", , BF". An empty slot between two
    // commas leaves the colour unset.
    if (Accept(Tok::Comma)) {
        if (!At(Tok::Comma))
            line->color = ParseExpression();
        if (Accept(Tok::Comma)) {
            // The style is read as an identifier, so B and BF match in any case. Anything else
            // fails with its own message.
            const Token& style = ExpectMember(method);
            if (style.word == "b")
                line->style = DrawLine::Box;
            else if (style.word == "bf")
                line->style = DrawLine::FilledBox;
            else
                FailAt(style, "Expected: B for a box or BF for a filled box, but found " + style.text);
        }
    }
    code_.EmitAction(std::move(line), method.line);
}

void Parser::ParseDrawPropertyAssignment(const Token& name) {
    // The lookup is dereferenced unchecked. Both callers call this only after FindDrawProperty has
    // matched the same word.
    const DrawProperty property = *FindDrawProperty(name.word);
    if (IsReadOnly(property))
        FailAt(name, name.text + " follows the form's size: it can be read, not set");
    ExpectOperator("=", "= and the new value of " + name.text);
    auto assign = std::make_unique<AssignDrawProperty>();
    assign->property = property;
    assign->value = ParseExpression();
    code_.EmitAction(std::move(assign), name.line);
}

ExprPtr Parser::DrawPropertyReadOf(const Token& name) {
    auto read = std::make_unique<DrawPropertyRead>();
    read->property = *FindDrawProperty(name.word);
    // The read's type comes from the property, so the expression has its type at parse time.
    read->type = TypeOf(read->property);
    return Positioned(std::move(read), name);
}

void Parser::ParseMemberStatement() {
    const Token& object = Take();
    // This discards the token after the object, the dot, without checking it.
    Take();
    const Token& member = ExpectMember(object);
    const ObjectKind kind = ObjectNamed(object);
    switch (kind) {
    case ObjectKind::Command1:
    case ObjectKind::Timer1:
    case ObjectKind::Form: {
        // Print and Cls work only on the form. On Command1 or Timer1 they fall through to
        // PropertyNamed and fail there as unknown properties.
        if ((member.word == "print" || member.word == "cls") && kind == ObjectKind::Form) {
            if (member.word == "cls")
                code_.EmitAction(std::make_unique<ClearForm>(), object.line);
            else
                ParsePrint(false, object.line);
            return;
        }
        if (kind == ObjectKind::Form && IsDrawingMethod(member.word)) {
            ParseDrawingMethod(member);
            return;
        }
        if (kind == ObjectKind::Form && FindDrawProperty(member.word)) {
            ParseDrawPropertyAssignment(member);
            return;
        }
        // SetFocus, Show and Refresh are accepted on all three objects and emit no action.
        if (member.word == "setfocus" || member.word == "show" || member.word == "refresh")
            return;
        // Every other member is a property assignment, such as Command1.Caption = "Go".
        auto assign = std::make_unique<AssignControl>();
        assign->control = ControlOf(kind);
        assign->property = PropertyNamed(object, member);
        ExpectOperator("=", "= and the new value of " + object.text + "." + member.text);
        assign->value = ParseExpression();
        code_.EmitAction(std::move(assign), object.line);
        return;
    }
    case ObjectKind::Debug:
        // Debug has no other member, so anything but Print fails, with Print suggested.
        if (member.word != "print")
            FailAt(member, "Debug has only Print", ProblemKind::UnknownMember, member.text,
                   ClosestName(member.text, {"Print"}));
        ParsePrint(true, object.line);
        return;
    case ObjectKind::Err:
        if (member.word == "raise") {
            auto raise = std::make_unique<ErrRaise>();
            raise->number = ParseExpression();
            // Err.Raise takes number, source and description. The middle argument is parsed so its
            // syntax is checked, then dropped. "Err.Raise 5, , "Bad"" skips it.
            if (Accept(Tok::Comma)) {
                if (!At(Tok::Comma))
                    ParseExpression();
                if (Accept(Tok::Comma))
                    raise->description = ParseExpression();
            }
            code_.EmitAction(std::move(raise), object.line);
            return;
        }
        if (member.word == "clear") {
            code_.EmitAction(std::make_unique<ErrClear>(), object.line);
            return;
        }
        // Number and Description exist, but only for reading. Setting them gets this message
        // instead of the unknown-member one.
        if (member.word == "number" || member.word == "description")
            FailAt(member, "Err." + member.text +
                               " is set by the program's errors: use Err.Raise to make one");
        FailAt(member, "Err has Number, Description, Raise and Clear, but no " + member.text,
               ProblemKind::UnknownMember, member.text,
               ClosestName(member.text, {"Number", "Description", "Raise", "Clear"}));
    case ObjectKind::None:
        break;
    }
    FailUnknownObject(object);
}

// This is the value-side twin of ParseMemberStatement: object, dot and member are taken the same
// way, then turned into a read.
ExprPtr Parser::ParseMemberRead() {
    const Token& object = Take();
    Take();
    const Token& member = ExpectMember(object);
    switch (ObjectNamed(object)) {
    case ObjectKind::Command1:
    case ObjectKind::Timer1:
    case ObjectKind::Form: {
        // For the form, drawing properties are tried first; the control table is used only when
        // none matches.
        if (ObjectNamed(object) == ObjectKind::Form && FindDrawProperty(member.word))
            return DrawPropertyReadOf(member);
        auto read = std::make_unique<ControlRead>();
        read->control = ControlOf(ObjectNamed(object));
        read->property = PropertyNamed(object, member);
        // The static type follows the property: Caption is String, Enabled and Visible are
        // Boolean, Interval is Long, and Left, Top, Width and Height are Double.
        switch (read->property) {
        case ControlProperty::Caption: read->type = Type::String; break;
        case ControlProperty::Enabled:
        case ControlProperty::Visible: read->type = Type::Boolean; break;
        case ControlProperty::Interval: read->type = Type::Long; break;
        default: read->type = Type::Double; break;
        }
        return Positioned(std::move(read), object);
    }
    case ObjectKind::Err: {
        if (member.word != "number" && member.word != "description")
            FailAt(member, "Err has Number and Description to read, but no " + member.text,
                   ProblemKind::UnknownMember, member.text,
                   ClosestName(member.text, {"Number", "Description"}));
        auto read = std::make_unique<ErrRead>();
        // The flag picks the field, and with it the type: Long for Number, String for Description.
        read->number = member.word == "number";
        read->type = read->number ? Type::Long : Type::String;
        return Positioned(std::move(read), object);
    }
    case ObjectKind::Debug:
        // Debug.Print is a statement only, so any use of Debug inside an expression fails.
        FailAt(object, "Debug gives no value: use Debug.Print on a line of its own");
    case ObjectKind::None:
        break;
    }
    FailUnknownObject(object);
}

const Token& Parser::ExpectMember(const Token& object) {
    // Fail, unlike FailAt, gives no token, so the report is about whatever stands after the dot.
    if (!At(Tok::Ident))
        Fail("Expected: the name of a property of " + object.text + " after the dot",
             ProblemKind::Syntax);
    return Take();
}

void Parser::FailUnknownObject(const Token& object) const {
    // Both Form1 and Me are suggestion candidates, so a misspelling of either can be matched.
    FailAt(object,
           "Ostrel's form has no object called " + object.text +
               ": its objects are Command1, Timer1, Form1 (or Me), Err and Debug",
           ProblemKind::UnknownObject, object.text,
           ClosestName(object.text, {"Command1", "Timer1", "Form1", "Me", "Err", "Debug"}));
}

} // namespace basic
