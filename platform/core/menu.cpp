// Image buttons and the menus that hold them.
#include "pf/menu.h"

#include <algorithm>

#include "pf/director.h"

namespace pf {

MenuItemImage* MenuItemImage::create(const std::string& normalPicture, const std::string& pressedPicture,
                                     Callback action) {
    auto* item = new MenuItemImage();
    item->initWith(normalPicture, pressedPicture, std::move(action));
    item->autorelease();
    return item;
}

// Both pictures are children of the item and exactly one is shown at a time; selected() and
// unselected() swap them.
bool MenuItemImage::initWith(const std::string& normal, const std::string& pressed, Callback action) {
    setAnchorPoint({0.5f, 0.5f});
    action_ = std::move(action);
    normal_ = Sprite::create(normal);
    // Both pictures are anchored at their lower left corner, so they line up there even when their
    // sizes differ.
    normal_->setAnchorPoint({0, 0});
    addChild(normal_);
    pressed_ = Sprite::create(pressed);
    pressed_->setAnchorPoint({0, 0});
    pressed_->setVisible(false);
    addChild(pressed_);
    // The normal picture alone sets the size, and with it the area that Menu::itemAt tests. A
    // larger pressed picture does not widen it.
    setContentSize(normal_->getContentSize());
    return true;
}

std::string MenuItemImage::pictureName() const { return normal_ ? normal_->pictureName() : std::string(); }

void MenuItemImage::setNormalImage(const std::string& picture) {
    normal_->setPicture(picture);
    // Measured again, so the touch area follows the new picture.
    setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(const std::string& picture) { pressed_->setPicture(picture); }

void MenuItemImage::selected() {
    selected_ = true;
    // Without a usable pressed picture the normal one stays shown.
    bool pressedShown = pressed_->getTexture() != nullptr;
    pressed_->setVisible(pressedShown);
    normal_->setVisible(!pressedShown);
}

void MenuItemImage::unselected() {
    selected_ = false;
    pressed_->setVisible(false);
    normal_->setVisible(true);
}

void MenuItemImage::activate() {
    if (!enabled_ || !action_) return;
    retain();  // the action may remove the button
    // Run from a copy, so the function being executed survives even if action_ is replaced during
    // the call.
    Callback cb = action_;
    cb(this);
    release();
}

// ---- Menu -----------------------------------------------------------------------------------
Menu* Menu::create() {
    auto* m = new Menu();
    m->init();
    m->autorelease();
    return m;
}

Menu* Menu::create(MenuItemImage* item) {
    Menu* m = create();
    m->addItem(item);
    return m;
}

Menu* Menu::createWithItems(const std::vector<MenuItemImage*>& items) {
    Menu* m = create();
    for (auto* i : items) m->addItem(i);
    return m;
}

// One listener serves the whole menu. A began picks the item and keeps it in selectedItem_; the
// later phases of the touch work on that item only.
bool Menu::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::get().getWinSize());
    TouchListener l;
    l.swallowTouches = true;
    l.onBegan = [this](Touch* t, Event*) {
        // Returning false leaves the touch unclaimed, so listeners behind the menu can have it.
        if (!enabled_ || !isVisibleInTree()) return false;
        MenuItemImage* item = itemAt(t->getLocation());
        if (!item) return false;
        selectedItem_ = item;
        item->selected();
        return true;
    };
    // Looks the pointer up among the children without following it, since the item may have been
    // removed while the finger was down.
    auto still = [this](MenuItemImage* item) {
        return item && std::find(getChildren().begin(), getChildren().end(), item) != getChildren().end();
    };
    l.onMoved = [this, still](Touch* t, Event*) {
        if (!still(selectedItem_)) return;
        // Sliding off the item releases its look and sliding back presses it again, without
        // calling selected() or unselected() twice in a row.
        if (itemAt(t->getLocation()) == selectedItem_) {
            if (!selectedItem_->isSelected()) selectedItem_->selected();
        } else if (selectedItem_->isSelected()) {
            selectedItem_->unselected();
        }
    };
    l.onEnded = [this, still](Touch* t, Event*) {
        MenuItemImage* item = selectedItem_;
        // Cleared before the action runs, so an action that calls setEnabled(false) finds no item
        // left to release.
        selectedItem_ = nullptr;
        if (!still(item)) return;
        item->unselected();
        // The finger must lift over the item it pressed: pressing A and lifting over B activates
        // neither.
        if (enabled_ && itemAt(t->getLocation()) == item) item->activate();
    };
    l.onCancelled = [this, still](Touch*, Event*) {
        if (still(selectedItem_)) selectedItem_->unselected();
        selectedItem_ = nullptr;
    };
    addTouchListener(std::move(l));
    return true;
}

void Menu::addItem(MenuItemImage* item) {
    if (item) addChild(item);
}

void Menu::setEnabled(bool e) {
    enabled_ = e;
    // Disabling in mid-touch drops the pressed item, so the end of that touch activates nothing.
    if (!e && selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    std::vector<Node*> kids = sortedChildren();
    // Walked from the last drawn to the first, so the front item wins: of two overlapping items
    // with z 0 and 1, the one with z 1 is returned.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isEnabled() || !item->isVisibleInTree()) continue;
        // The bounding box is in the parent's coordinates, so the point is taken there and not
        // into the item's own space.
        Vec2 p = item->getParent()->convertToNodeSpace(worldPoint);
        if (item->getBoundingBox().containsPoint(p)) return item;
    }
    return nullptr;
}

}  // namespace pf
