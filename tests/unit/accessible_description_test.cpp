// What screen readers and voice control read from the window: the facts of
// the drawn link and picker, the texts the main window's plan gives its
// controls, and how annotations reach a platform service that may refuse.
// Only Windows shows the annotations on its own controls (Wine's service
// answers E_NOTIMPL); the decisions are checked here over a fake service.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "runtime/accessible_annotations.h"

namespace {

using namespace pelvrin;

TEST(FacetOfLabel, NameDescriptionAndValueOfLabelTexts) {
  struct Case {
    Facet facet;
    const char* label;
    const char* expected;
  };
  const Case cases[] = {
      {Facet::name, "窗口标题", "窗口标题"},
      {Facet::name, "当前速度：5毫秒/次", "当前速度"},
      {Facet::name, "当前速度：", "当前速度"},
      {Facet::name, "Speed: 5 ms", "Speed"},
      {Facet::name, "←----勾选开启后台后将这个十字架拖到你要点击的位置即可",
       "勾选开启后台后将这个十字架拖到你要点击的位置即可"},
      {Facet::name, "", ""},
      {Facet::value, "当前速度：30000毫秒/次", "30000毫秒/次"},
      {Facet::value, "当前速度：", ""},
      {Facet::value, "Speed: 5 ms", "5 ms"},
      {Facet::value, "5毫秒", "5毫秒"},
      {Facet::description, "1秒=1000毫秒", "1秒=1000毫秒"},
      {Facet::description, "←----拖", "←----拖"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(facet_of_label(c.facet, c.label), c.expected)
        << "facet " << static_cast<int>(c.facet) << " of " << c.label;
  }
}

TEST(FacetOfLabel, ASecondByteThatLooksLikeAnAsciiColonIsNotOne) {
  // 0x81 0x3A is one two-byte character in CP936: no colon in this text.
  const std::string text = "ab\x81:cd";
  EXPECT_EQ(facet_of_label(Facet::name, text), text);
  EXPECT_EQ(facet_of_label(Facet::value, text), text);
}

TEST(DescribeLink, NameValueActionAndStates) {
  struct Case {
    LinkView view;
    std::uint32_t states;
  };
  const Case cases[] = {
      {{}, state_linked | state_focusable},
      {{.visited = true}, state_linked | state_focusable | state_traversed},
      {{.hovered = true}, state_linked | state_focusable | state_hot_tracked},
      {{.focused = true}, state_linked | state_focusable | state_focused},
      {{.visited = true, .disabled = true}, state_linked | state_traversed | state_unavailable},
  };
  for (const Case& c : cases) {
    LinkView view = c.view;
    view.caption = "pelvrin.example";
    view.address = "https://pelvrin.example/";
    const AccessibleFacts facts = describe_link(view);
    EXPECT_EQ(facts.role, AccessibleRole::link);
    EXPECT_EQ(facts.name, "pelvrin.example");
    EXPECT_EQ(facts.value, "https://pelvrin.example/");
    EXPECT_EQ(facts.default_action, "跳转");
    EXPECT_TRUE(facts.description.empty());
    EXPECT_EQ(facts.states, c.states)
        << "visited " << view.visited << " hovered " << view.hovered << " focused " << view.focused
        << " disabled " << view.disabled;
  }
}

TEST(DescribePicker, AGraphicWithoutActionUnavailableOutsideBackgroundPressedWhileDragged) {
  struct Case {
    bool disabled, dragging;
    std::uint32_t states;
  };
  const Case cases[] = {{true, false, state_unavailable},
                        {false, false, 0},
                        {false, true, state_pressed},
                        {true, true, state_unavailable | state_pressed}};
  for (const Case& c : cases) {
    const AccessibleFacts facts = describe_picker(
        {.name = "n", .description = "d", .disabled = c.disabled, .dragging = c.dragging});
    EXPECT_EQ(facts.role, AccessibleRole::graphic);
    EXPECT_EQ(facts.name, "n");
    EXPECT_EQ(facts.description, "d");
    EXPECT_TRUE(facts.default_action.empty()) << "it is dragged, not clicked";
    EXPECT_EQ(facts.states, c.states) << c.disabled << c.dragging;
  }
}

// The main window's labels: their texts at load unless written since.
struct MainWindowTexts {
  std::map<ControlId, Text> written;
  static Text read(void* self, ControlId label) {
    auto* texts = static_cast<MainWindowTexts*>(self);
    if (auto it = texts->written.find(label); it != texts->written.end()) return it->second;
    const ControlLayout* c = main_window_layout().find(label);
    return c ? Text(c->text) : Text();
  }
  static bool drawn(void*, ControlId control) {
    const ControlLayout* c = main_window_layout().find(control);
    return c && (c->kind == Kind::hyperlink || c->kind == Kind::picture_box);
  }
};

Text planned(ControlId control, Facet facet, MainWindowTexts& texts) {
  return planned_text(main_window_layout().accessibility, control, facet, MainWindowTexts::read,
                      &texts)
      .value_or("(none)");
}

TEST(MainWindowPlan, ThePickerIsNamedAndDescribedByTheInstructions) {
  MainWindowTexts texts;
  EXPECT_EQ(planned(picker, Facet::name, texts),
            "勾选开启后台后将这个十字架拖到你要点击的位置即可");
  EXPECT_EQ(planned(picker, Facet::description, texts),
            "开启后台功能后，将十字架拖到需要点击的位置，按F10，然后就可以去做其他的事情了。");
}

TEST(MainWindowPlan, TheSliderIsNamedByWhatItSetsAndItsValueIsTheInterval) {
  MainWindowTexts texts;
  texts.written[speed_label] = "当前速度：250毫秒/次";
  EXPECT_EQ(planned(interval_slider, Facet::name, texts), "当前速度");
  EXPECT_EQ(planned(interval_slider, Facet::value, texts), "250毫秒/次");
}

// The system names an edit box by the label just in front of it in its
// parent's stacking order. The target fields' labels are behind them, so
// that guess is wrong for the title field and missing for the handle
// field: the plan names each by the label beside it.
TEST(MainWindowPlan, TheTargetFieldsAreNamedByWhatTheyHoldNotByTheStackingGuess) {
  const Layout& layout = main_window_layout();
  auto stacking_guess = [&](ControlId field) -> std::string {
    const ControlLayout* self = layout.find(field);
    for (ControlId id = field - 1; id >= 1; --id) {
      const ControlLayout* c = layout.find(id);
      if (c->parent != self->parent || c->kind == Kind::timer) continue;
      return c->kind == Kind::label ? std::string(c->text) : std::string();
    }
    return {};
  };
  MainWindowTexts texts;
  struct Case {
    ControlId field;
    const char* name;
  };
  const Case cases[] = {{target_title_field, "窗口标题"},
                        {target_handle_field, "窗口句柄"},
                        {target_client_x_field, "横坐标"},
                        {target_client_y_field, "纵坐标"}};
  for (const Case& c : cases) {
    EXPECT_EQ(planned(c.field, Facet::name, texts), c.name) << layout.find(c.field)->name;
  }
  EXPECT_EQ(stacking_guess(target_title_field), "窗口句柄");
  EXPECT_EQ(stacking_guess(target_handle_field), "");
}

TEST(MainWindowPlan, OnlyTheStatusIsALiveRegion) {
  const Layout& layout = main_window_layout();
  for (const ControlLayout& c : layout.controls) {
    EXPECT_EQ(is_live_region(layout.accessibility, c.id), c.id == status_label) << c.name;
  }
}

// A platform annotation service: records what it was asked, and refuses
// from the given call on (counting from 0), as one that is not implemented
// refuses everything.
class FakeAnnotationService : public AnnotationService {
 public:
  struct Call {
    ControlId control;
    std::string what;  // "name", "description", "value" or "live"
    Text text;
    bool operator==(const Call& o) const {
      return control == o.control && what == o.what && text == o.text;
    }
  };
  FakeAnnotationService(std::vector<Call>* log, int refuse_from)
      : log_(log), refuse_from_(refuse_from) {}
  bool annotate(ControlId control, Facet facet, const Text& text) override {
    const char* names[] = {"name", "description", "value"};
    log_->push_back({control, names[static_cast<int>(facet)], text});
    return answer();
  }
  bool mark_polite_live_region(ControlId control) override {
    log_->push_back({control, "live", ""});
    return answer();
  }

 private:
  bool answer() { return static_cast<int>(log_->size()) - 1 < refuse_from_; }
  std::vector<Call>* log_;
  int refuse_from_;
};

using Call = FakeAnnotationService::Call;

void annotate_main_window(Annotator& annotator, MainWindowTexts& texts) {
  const AccessibilityPlan& plan = main_window_layout().accessibility;
  annotator.mark_live_regions(plan);
  annotator.apply(planned_annotations(plan, MainWindowTexts::read, MainWindowTexts::drawn, &texts));
}

TEST(Annotator, AServiceThatServesGetsTheStatusAndEverySystemControlsTexts) {
  std::vector<Call> log;
  Annotator annotator(std::make_unique<FakeAnnotationService>(&log, 1000));
  MainWindowTexts texts;
  annotate_main_window(annotator, texts);
  const std::vector<Call> expected = {
      {status_label, "live", ""},
      {interval_slider, "name", "当前速度"},
      {interval_slider, "value", ""},
      {target_handle_field, "name", "窗口句柄"},
      {target_title_field, "name", "窗口标题"},
      {target_client_x_field, "name", "横坐标"},
      {target_client_y_field, "name", "纵坐标"},
  };
  EXPECT_EQ(log, expected) << "the drawn picker answers for itself and is not annotated";
  EXPECT_TRUE(annotator.working());

  // The speed label changes: the slider's name and value follow it.
  log.clear();
  texts.written[speed_label] = "当前速度：7毫秒/次";
  annotator.apply(annotations_after_label_change(main_window_layout().accessibility, speed_label,
                                                 MainWindowTexts::read, MainWindowTexts::drawn,
                                                 &texts));
  const std::vector<Call> followed = {{interval_slider, "name", "当前速度"},
                                      {interval_slider, "value", "7毫秒/次"}};
  EXPECT_EQ(log, followed);

  // The status changes: nothing is annotated from it.
  log.clear();
  texts.written[status_label] = "自动点击已经开始";
  annotator.apply(annotations_after_label_change(main_window_layout().accessibility, status_label,
                                                 MainWindowTexts::read, MainWindowTexts::drawn,
                                                 &texts));
  EXPECT_TRUE(log.empty());
}

TEST(Annotator, AfterTheFirstRefusalNothingMoreIsAsked) {
  for (int refuse_from : {0, 1, 3}) {
    std::vector<Call> log;
    Annotator annotator(std::make_unique<FakeAnnotationService>(&log, refuse_from));
    MainWindowTexts texts;
    annotate_main_window(annotator, texts);
    EXPECT_EQ(static_cast<int>(log.size()), refuse_from + 1) << "refusing from " << refuse_from;
    EXPECT_FALSE(annotator.working());
    // Later label changes ask nothing either.
    const std::size_t asked = log.size();
    texts.written[speed_label] = "当前速度：9毫秒/次";
    annotator.apply(annotations_after_label_change(main_window_layout().accessibility, speed_label,
                                                   MainWindowTexts::read, MainWindowTexts::drawn,
                                                   &texts));
    EXPECT_EQ(log.size(), asked);
  }
}

TEST(Annotator, WithoutAServiceNothingHappens) {
  Annotator annotator(nullptr);
  MainWindowTexts texts;
  annotate_main_window(annotator, texts);
  EXPECT_FALSE(annotator.working());
}

}  // namespace
