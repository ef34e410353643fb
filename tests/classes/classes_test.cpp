/*
 * Tests the component streaming and ownership layer. A TRoot's constructor publishes its handlers
 * and then loads a textual object description. In that description TThing, registered once for the
 * suite, reads each property by hand and hands references to the reader, so a name defined further
 * down still resolves. The streaming tests cover the objects built, handler binding, references
 * across roots, the renaming of a second root with the same name and the messages for bad text.
 * The ownership tests record destruction order through the shared destroyed pointer and check free
 * notification.
 */
#include "classes/Classes.h"

#include <gtest/gtest.h>

namespace {

// When set, each TThing destructor appends its name here. It is null outside the ownership test,
// so destructions in the other tests are not recorded.
std::vector<QString>* destroyed = nullptr;

// A component with one property of each shape the loader hands over.
class TThing : public TComponent {
public:
    using TComponent::TComponent;
    ~TThing() override {
        if (destroyed) destroyed->push_back(Name());
    }
    QString ClassName() const override { return QStringLiteral("TThing"); }
    // Caption is read directly. Buddy goes through reader.Reference, whose callback sets the
    // pointer once the name is resolved. Events go through reader.Handler typed with the field's
    // own signature. Anything else goes to the base class, which the tests show accepting Left and
    // refusing Colour.
    void ReadProperty(TReader& reader, const TDfmProperty& p) override {
        if (p.Name == QLatin1String("Caption"))
            Caption = p.Value.AsString();
        else if (p.Name == QLatin1String("Buddy"))
            reader.Reference(p, [this](TComponent* c) { Buddy = c; });
        else if (p.Name == QLatin1String("OnClick"))
            OnClick = reader.Handler<TNotifyEvent>(p);
        else if (p.Name == QLatin1String("OnCount"))
            OnCount = reader.Handler<std::function<void(int)>>(p);
        else
            TComponent::ReadProperty(reader, p);
    }
    // Only direct nested objects arrive here, in the order they are read, so A lists Inner but not
    // B.
    void InsertChild(TReader&, TComponent* child) override { Children.push_back(child); }
    // The first test expects true for A, whose Buddy names a later component, so references are
    // resolved before Loaded runs.
    void Loaded() override { LoadedWithBuddy = Buddy != nullptr; }

    QString Caption;
    TComponent* Buddy = nullptr;
    TNotifyEvent OnClick;
    std::function<void(int)> OnCount;
    std::vector<TComponent*> Children;
    bool LoadedWithBuddy = false;
};

// Handlers are published before LoadFromText so the names in OnClick and OnCount can be found.
// AddGlobalComponent comes after loading and lets other roots reach this one by its name, as in
// DM.ADOdm.
class TRoot : public TComponent {
public:
    TRoot(TComponent* owner, const QString& text) : TComponent(owner) {
        PublishHandler("ThingClick", this, &TRoot::ThingClick);
        PublishHandler("Counted", this, &TRoot::Counted);
        LoadFromText(text);
        AddGlobalComponent(this);
    }
    QString ClassName() const override { return QStringLiteral("TRoot"); }
    void ThingClick(TObject* sender) { clicks.push_back(sender); }
    void Counted(int n) { count += n; }
    std::vector<TObject*> clicks;
    int count = 0;
};

class Streaming : public ::testing::Test {
protected:
    // Without this registration "object A: TThing" could not be built; TNoSuchClass is never
    // registered, which gives the class-not-found case.
    static void SetUpTestSuite() { RegisterClass<TThing>("TThing"); }
};

TEST_F(Streaming, BuildsComponentsBindsHandlersAndResolvesReferences) {
    TRoot root(nullptr,
               "object Root: TRoot\n"
               "  object A: TThing\n"
               "    Caption = 'first'\n"
               "    Buddy = B\n"  // a component defined further down
               "    OnClick = thingclick\n"
               "    object Inner: TThing\n"
               "      OnCount = Counted\n"
               "    end\n"
               "  end\n"
               "  object B: TThing\n"
               "    Buddy = Root\n"
               "    Left = 8\n"
               "  end\n"
               "end\n");
    // "a" finds the component declared as A, and "thingclick" binds ThingClick, so names match
    // without regard to case.
    auto* a = dynamic_cast<TThing*>(root.FindComponent("a"));
    auto* b = dynamic_cast<TThing*>(root.FindComponent("B"));
    auto* inner = dynamic_cast<TThing*>(root.FindComponent("Inner"));
    ASSERT_TRUE(a && b && inner);
    EXPECT_EQ(inner->Owner(), &root);  // nested blocks are still owned by the root
    EXPECT_EQ(a->Children, std::vector<TComponent*>{inner});
    EXPECT_EQ(a->Caption, "first");
    EXPECT_EQ(a->Buddy, b);
    EXPECT_EQ(b->Buddy, &root);
    EXPECT_TRUE(a->LoadedWithBuddy);
    // Calling the bound fields reaches the root's methods: clicks records the sender and count
    // adds 3 to 0.
    a->OnClick(a);
    inner->OnCount(3);
    EXPECT_EQ(root.clicks, std::vector<TObject*>{a});
    EXPECT_EQ(root.count, 3);
    EXPECT_FALSE(a->IsLoading());
}

TEST_F(Streaming, ReferencesReachOtherRootsByModuleName) {
    // DM registers itself globally when its constructor ends, which is what lets the form's Buddy
    // = DM.ADOdm resolve.
    TRoot dm(nullptr, "object DM: TRoot\n  object ADOdm: TThing\n  end\nend\n");
    TRoot form(nullptr, "object F: TRoot\n  object X: TThing\n    Buddy = DM.ADOdm\n  end\nend\n");
    EXPECT_EQ(dynamic_cast<TThing*>(form.FindComponent("X"))->Buddy, dm.FindComponent("ADOdm"));
}

TEST_F(Streaming, ASecondInstanceOfARootGetsANameOfItsOwn) {
    TComponent app(nullptr);
    auto* first = new TRoot(&app, "object W: TRoot\nend\n");
    // The second W is renamed W_1, while the global lookup still returns the first. Both are owned
    // by app and freed with it.
    auto* second = new TRoot(&app, "object W: TRoot\nend\n");
    EXPECT_EQ(first->Name(), "W");
    EXPECT_EQ(second->Name(), "W_1");
    EXPECT_EQ(FindGlobalComponent("W"), first);
}

TEST_F(Streaming, BadResourcesFailWithAReadError) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"object R: TRoot\n  object A: TNoSuchClass\n  end\nend\n", "Class TNoSuchClass not found"},
        {"object R: TRoot\n  object A: TThing\n    Colour = 1\n  end\nend\n",
         "Error reading A.Colour (line 3): Property Colour does not exist"},
        {"object R: TRoot\n  object A: TThing\n    OnClick = Nothing\n  end\nend\n",
         "Method Nothing not found"},
        {"object R: TRoot\n  object A: TThing\n    OnClick = Counted\n  end\nend\n",
         "Handler Counted has the wrong signature"},
        {"object R: TRoot\n  object A: TThing\n    Buddy = Nobody\n  end\nend\n",
         "Error reading A.Buddy (line 3): Component Nobody not found"},
        {"object R: TRoot\n  object A: TThing\n    Caption = 12\n  end\nend\n",
         "Invalid property value"},
        {"object R: TOther\nend\n", "describes TOther, not TRoot"},
        {"object R: TRoot\n  object A: TThing\n  end\n  object A: TThing\n  end\nend\n",
         "A component named A already exists"},
    };
    // Every case must throw Exception; building the root without one is a failure. Messages are
    // matched as substrings, and property errors name the component, the property and the line.
    for (const auto& c : cases) {
        try {
            TRoot root(nullptr, QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.expected))) << e.what();
        }
    }
}

// Deleting "second" first removes it from the owner. The owner then frees the rest newest first,
// which gives second, third, first.
TEST(Ownership, OwnedComponentsGoNewestFirstAndReferencesAreDropped) {
    std::vector<QString> order;
    destroyed = &order;
    {
        TComponent owner(nullptr);
        for (const char* n : {"first", "second", "third"})
            (new TThing(&owner))->SetName(n);
        // A component freed early leaves its owner's list.
        delete owner.FindComponent("second");
        EXPECT_EQ(owner.ComponentCount(), 2);
    }
    destroyed = nullptr;
    EXPECT_EQ(order, (std::vector<QString>{"second", "third", "first"}));
}

// The target has no owner. FreeNotification makes its deletion call the watcher's Notification
// with opRemove, which clears the stale pointer.
TEST(Ownership, FreeNotificationTellsTheOtherSide) {
    struct TWatcher : TComponent {
        using TComponent::TComponent;
        TComponent* watched = nullptr;
        void Notification(TComponent* c, TOperation op) override {
            if (op == TOperation::opRemove && c == watched) watched = nullptr;
        }
    };
    TWatcher watcher(nullptr);
    auto* target = new TComponent(nullptr);
    watcher.watched = target;
    watcher.FreeNotification(target);
    delete target;
    EXPECT_EQ(watcher.watched, nullptr);
}

}  // namespace
