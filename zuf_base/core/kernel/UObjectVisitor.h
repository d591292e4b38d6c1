#pragma once

class UObject;
class UGraphObject;
class UWidget;
class URadioButton;
class UMenuElement;
class USelectableButton;

// Visitor of the object tree. Each framework class's Accept calls the visit
// of its own class and then its base class's Accept, so an object is visited
// once for every class it is. Every visit does nothing by default.
class UObjectVisitor
{
public:
    virtual void VisitUObject(UObject*) {}
    virtual void VisitUGraphObject(UGraphObject*) {}
    virtual void VisitUWidget(UWidget*) {}
    virtual void VisitURadioButton(URadioButton*) {}
    virtual void VisitUMenuElement(UMenuElement*) {}
    virtual void VisitUSelectableButton(USelectableButton*) {}
};
