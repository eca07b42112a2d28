#pragma once

#include <string>
#include <string_view>

namespace mc {

// A parameter name turned into a number once, the same in every controller, so code that sets a
// parameter every frame skips the name look-up: keep it in a static and pass it to the Animator.
struct AnimatorParameterId {
  int value = -1;

  static AnimatorParameterId of(std::string_view name);
  // The name it was made from; empty for an id that was never made.
  const std::string& name() const;
};

// What the Animator's parameter calls take: a name, or an id made from one.
class AnimatorParameterKey {
 public:
  AnimatorParameterKey(const char* name) : name_(name) {}
  AnimatorParameterKey(std::string_view name) : name_(name) {}
  AnimatorParameterKey(const std::string& name) : name_(name) {}
  AnimatorParameterKey(AnimatorParameterId id) : id_(id), byId_(true) {}

  bool byId() const { return byId_; }
  AnimatorParameterId id() const { return id_; }
  std::string_view name() const { return name_; }
  // For messages: the name, or the id's own name.
  std::string text() const;

 private:
  std::string_view name_;
  AnimatorParameterId id_;
  bool byId_ = false;
};

}  // namespace mc
