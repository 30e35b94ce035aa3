// The form's objects: Command1 and the form (Form1 or Me) with their
// properties, Err and Debug; read in values and set or used in statements.

#include "basic/Parser.h"

#include "basic/Suggestions.h"

namespace basic {

Parser::ObjectKind Parser::ObjectNamed(const Token& t) const {
    if (t.kind != Tok::Ident || scopes_.Lookup(t.word))
        return ObjectKind::None;
    if (t.word == "command1")
        return ObjectKind::Command1;
    if (t.word == "form1" || t.word == "me")
        return ObjectKind::Form;
    if (t.word == "err")
        return ObjectKind::Err;
    if (t.word == "debug")
        return ObjectKind::Debug;
    return ObjectKind::None;
}

ControlProperty Parser::PropertyNamed(const Token& object, const Token& member) {
    if (member.word == "caption")
        return ControlProperty::Caption;
    if (member.word == "enabled")
        return ControlProperty::Enabled;
    if (member.word == "visible")
        return ControlProperty::Visible;
    FailAt(member,
           object.text + " has no property " + member.text +
               ": it has Caption, Enabled and Visible",
           ProblemKind::UnknownMember, member.text,
           ClosestName(member.text, {"Caption", "Enabled", "Visible"}));
}

void Parser::ParseMemberStatement() {
    const Token& object = Take();
    Take();
    const Token& member = ExpectMember(object);
    const ObjectKind kind = ObjectNamed(object);
    switch (kind) {
    case ObjectKind::Command1:
    case ObjectKind::Form: {
        if ((member.word == "print" || member.word == "cls") && kind == ObjectKind::Form) {
            if (member.word == "cls")
                code_.EmitAction(std::make_unique<ClearForm>(), object.line);
            else
                ParsePrint(false, object.line);
            return;
        }
        if (member.word == "setfocus" || member.word == "show" || member.word == "refresh")
            return;
        auto assign = std::make_unique<AssignControl>();
        assign->control = kind == ObjectKind::Form ? Control::Form : Control::Command1;
        assign->property = PropertyNamed(object, member);
        ExpectOperator("=", "= and the new value of " + object.text + "." + member.text);
        assign->value = ParseExpression();
        code_.EmitAction(std::move(assign), object.line);
        return;
    }
    case ObjectKind::Debug:
        if (member.word != "print")
            FailAt(member, "Debug has only Print", ProblemKind::UnknownMember, member.text,
                   ClosestName(member.text, {"Print"}));
        ParsePrint(true, object.line);
        return;
    case ObjectKind::Err:
        if (member.word == "raise") {
            auto raise = std::make_unique<ErrRaise>();
            raise->number = ParseExpression();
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

ExprPtr Parser::ParseMemberRead() {
    const Token& object = Take();
    Take();
    const Token& member = ExpectMember(object);
    switch (ObjectNamed(object)) {
    case ObjectKind::Command1:
    case ObjectKind::Form: {
        auto read = std::make_unique<ControlRead>();
        read->control = ObjectNamed(object) == ObjectKind::Form ? Control::Form : Control::Command1;
        read->property = PropertyNamed(object, member);
        read->type = read->property == ControlProperty::Caption ? Type::String : Type::Boolean;
        return Positioned(std::move(read), object);
    }
    case ObjectKind::Err: {
        if (member.word != "number" && member.word != "description")
            FailAt(member, "Err has Number and Description to read, but no " + member.text,
                   ProblemKind::UnknownMember, member.text,
                   ClosestName(member.text, {"Number", "Description"}));
        auto read = std::make_unique<ErrRead>();
        read->number = member.word == "number";
        read->type = read->number ? Type::Long : Type::String;
        return Positioned(std::move(read), object);
    }
    case ObjectKind::Debug:
        FailAt(object, "Debug gives no value: use Debug.Print on a line of its own");
    case ObjectKind::None:
        break;
    }
    FailUnknownObject(object);
}

const Token& Parser::ExpectMember(const Token& object) {
    if (!At(Tok::Ident))
        Fail("Expected: the name of a property of " + object.text + " after the dot",
             ProblemKind::Syntax);
    return Take();
}

void Parser::FailUnknownObject(const Token& object) const {
    FailAt(object,
           "Ostrel's form has no object called " + object.text +
               ": its objects are Command1, Form1 (or Me), Err and Debug",
           ProblemKind::UnknownObject, object.text,
           ClosestName(object.text, {"Command1", "Form1", "Me", "Err", "Debug"}));
}

} // namespace basic
