/*
 * Answers the JNI calls the game makes, from a function table whose entries lead back to this
 * object's own methods. Each entry records its call through enter(), which also decides whether an
 * exception becomes pending; use() turns a handle back into an Object and make() hands out a new
 * one. Handles are addresses of entries in objects_, and method and field IDs are addresses of
 * Members in the two modelled classes, so neither may move or be erased while a test runs.
 * Departures from what is modelled fail the running test through gtest instead of returning an
 * error to the caller.
 */
#include "tests/platform/android/FakeJni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <set>

namespace testing_support {
namespace {

constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kSetString = "(Ljava/lang/String;)Landroid/content/Intent;";

// Enough to name a string in a record; tests read the UTF-16 itself through strings().
std::string printable(const std::u16string& text) {
  std::string out;
  // Works on UTF-16 units, not characters, so a character outside the basic plane, such as
  // U+1F3CE, comes out as two question marks.
  for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

std::string quoted(const std::u16string& text) { return "\"" + printable(text) + "\""; }

// "Intent" becomes "intent", which is how java() tells a new object from its class. The cast to
// unsigned char is needed because std::tolower is undefined for negative values.
std::string instanceName(const std::string& className) {
  std::string name = className;
  name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace

FakeJni::FakeJni(std::string packageName) : packageName_(std::move(packageName)) {
  intent_.name = "android/content/Intent";
  // The last value of each entry is the result that invoke() reads. These vectors must not change
  // once an ID has been handed out, since the ID is an element's address.
  intent_.methods = {
      {"Intent", "<init>", "()V", false, ""},
      {"Intent", "setAction", kSetString, false, "this"},
      {"Intent", "setType", kSetString, false, "this"},
      {"Intent", "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;", false, "this"},
      {"Intent", "createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;", true,
       "chooser"},
  };
  intent_.fields = {
      {"Intent", "ACTION_SEND", kString, true, ""},
      {"Intent", "EXTRA_SUBJECT", kString, true, ""},
      {"Intent", "EXTRA_TEXT", kString, true, ""},
  };
  activityClass_.name = "android/app/Activity";
  activityClass_.methods = {
      {"Activity", "startActivity", "(Landroid/content/Intent;)V", false, ""},
      {"Activity", "getPackageName", "()Ljava/lang/String;", false, "package name"},
  };
  Object activity{"activity"};
  activity.instanceOf = &activityClass_;
  // Made as non-local, it gets frame -1: no PopLocalFrame frees it and liveLocalReferences()
  // leaves it out.
  activity_ = make(std::move(activity), false);

  // The lambdas capture nothing, as they must to convert to the table's plain function pointers;
  // of() finds the object again from env, which is its own base class.
  table_.PushLocalFrame = [](JNIEnv* env, jint capacity) { return of(env).pushLocalFrame(capacity); };
  table_.PopLocalFrame = [](JNIEnv* env, jobject result) { return of(env).popLocalFrame(result); };
  table_.FindClass = [](JNIEnv* env, const char* name) { return of(env).findClass(name); };
  table_.GetObjectClass = [](JNIEnv* env, jobject object) { return of(env).objectClass(object); };
  table_.GetMethodID = [](JNIEnv* env, jclass type, const char* name, const char* signature) {
    return of(env).methodId(type, name, signature, false);
  };
  table_.GetStaticMethodID = [](JNIEnv* env, jclass type, const char* name, const char* signature) {
    return of(env).methodId(type, name, signature, true);
  };
  table_.GetStaticFieldID = [](JNIEnv* env, jclass type, const char* name, const char* signature) {
    return of(env).staticFieldId(type, name, signature);
  };
  table_.GetStaticObjectField = [](JNIEnv* env, jclass type, jfieldID field) {
    return of(env).staticObjectField(type, field);
  };
  // The variadic C++ wrappers of JNIEnv, such as NewObject and CallObjectMethod, pack their
  // arguments into a va_list and call these V entries, so filling the V forms is enough for them.
  table_.NewObjectV = [](JNIEnv* env, jclass type, jmethodID method, va_list args) {
    return of(env).newObject(type, method, args);
  };
  table_.CallObjectMethodV = [](JNIEnv* env, jobject receiver, jmethodID method, va_list args) {
    return of(env).call("CallObjectMethod", receiver, method, args);
  };
  table_.CallVoidMethodV = [](JNIEnv* env, jobject receiver, jmethodID method, va_list args) {
    of(env).call("CallVoidMethod", receiver, method, args);
  };
  table_.CallStaticObjectMethodV = [](JNIEnv* env, jclass type, jmethodID method, va_list args) {
    return of(env).call("CallStaticObjectMethod", type, method, args);
  };
  table_.NewString = [](JNIEnv* env, const jchar* units, jsize length) { return of(env).newString(units, length); };
  table_.GetStringUTFChars = [](JNIEnv* env, jstring text, jboolean*) { return of(env).stringUtfChars(text); };
  table_.ReleaseStringUTFChars = [](JNIEnv* env, jstring text, const char* chars) {
    of(env).releaseStringUtfChars(text, chars);
  };
  table_.DeleteLocalRef = [](JNIEnv* env, jobject object) { of(env).deleteLocalRef(object); };
  table_.ExceptionCheck = [](JNIEnv* env) -> jboolean {
    FakeJni& jni = of(env);
    jni.enter("ExceptionCheck", true);
    return jni.pending_ ? JNI_TRUE : JNI_FALSE;
  };
  table_.ExceptionClear = [](JNIEnv* env) {
    FakeJni& jni = of(env);
    jni.enter("ExceptionClear", true);
    jni.pending_ = false;
  };
  // The wrappers inherited from JNIEnv call through this pointer. It points into this very object,
  // so a member-wise copy would go on using the first object's table.
  functions = &table_;
}

// Does not pass through enter(), so it adds nothing to calls(). With no frame pushed, the
// reference belongs to frame 0 and lives until DeleteLocalRef.
jobject FakeJni::newActivityReference() {
  Object activity{"activity"};
  activity.instanceOf = &activityClass_;
  return make(std::move(activity));
}

int FakeJni::liveLocalReferences() const {
  return static_cast<int>(
      std::count_if(objects_.begin(), objects_.end(), [](const Object& o) { return o.live && o.frame >= 0; }));
}

bool FakeJni::canThrow(const std::string& call) {
  static const std::set<std::string> throwing = {
      "PushLocalFrame",   "FindClass",        "GetMethodID",    "GetStaticMethodID",      "GetStaticFieldID",
      "NewObject",        "NewString",        "CallObjectMethod", "CallStaticObjectMethod", "CallVoidMethod",
      "GetStringUTFChars",
  };
  // Cuts the details off a record: "FindClass android/content/Intent" is looked up as "FindClass".
  // Without a space, find() gives npos and substr() keeps the whole text.
  return throwing.count(call.substr(0, call.find(' '))) != 0;
}

// The result is true for an exception left over from an earlier call too, so a caller that returns
// early on it does no work in either case.
bool FakeJni::enter(std::string call, bool allowedWithPending) {
  if (pending_ && !allowedWithPending) ADD_FAILURE() << call << " called with a Java exception pending";
  calls_.push_back(std::move(call));
  // The call is already in the list, so its index is size() - 1: throwAt(0) makes the first
  // recorded call throw.
  if (throwAt_ && *throwAt_ == calls_.size() - 1) pending_ = true;
  return pending_;
}

jobject FakeJni::make(Object object, bool local) {
  // A frame's number is the depth at which it was pushed: 0 with none pushed, 1 inside the first,
  // 2 inside one nested in it.
  object.frame = local ? static_cast<int>(frames_.size()) : -1;
  objects_.push_back(std::move(object));
  if (local && !frames_.empty()) {
    const int frame = objects_.back().frame;
    const auto inFrame =
        std::count_if(objects_.begin(), objects_.end(), [&](const Object& o) { return o.live && o.frame == frame; });
    // The count includes the object just added, so a frame pushed for 2 fails the test at its
    // third live reference. References freed by DeleteLocalRef make room again.
    if (inFrame > frames_.back())
      ADD_FAILURE() << "local reference " << inFrame << " in a frame pushed for " << frames_.back();
  }
  return reinterpret_cast<jobject>(&objects_.back());
}

// Reports a bad handle but still returns an object, so the caller can carry on. Freed objects stay
// in objects_ with live unset, which is what lets a late use be recognised and named.
FakeJni::Object& FakeJni::use(jobject handle) {
  static Object missing{"(null)"};
  if (!handle) {
    ADD_FAILURE() << "a null reference handed to JNI";
    return missing;
  }
  Object& object = *reinterpret_cast<Object*>(handle);
  if (!object.live) ADD_FAILURE() << "freed reference " << object.name << " used";
  return object;
}

// Name, signature and static flag must all match exactly. The returned address serves as the ID;
// on a miss the caller gets null with an exception pending, as from a real lookup.
const FakeJni::Member* FakeJni::find(const std::vector<Member>& members, const char* name, const char* signature,
                                     bool isStatic) {
  for (const Member& m : members)
    if (m.name == name && m.signature == signature && m.isStatic == isStatic) return &m;
  ADD_FAILURE() << "no " << (isStatic ? "static " : "") << "member " << name << " " << signature;
  pending_ = true;  // NoSuchMethodError / NoSuchFieldError
  return nullptr;
}

jint FakeJni::pushLocalFrame(jint capacity) {
  // A push that throws leaves frames_ as it was, so it must not be matched by a pop.
  if (enter("PushLocalFrame")) return JNI_ERR;
  frames_.push_back(capacity);
  return JNI_OK;
}

jobject FakeJni::popLocalFrame(jobject result) {
  enter("PopLocalFrame", true);
  if (frames_.empty()) {
    ADD_FAILURE() << "PopLocalFrame without a frame";
    return nullptr;
  }
  EXPECT_EQ(result, nullptr) << "carrying a reference out of a frame is not modelled";
  // Read before pop_back(), while the size is still the number of the innermost frame. With two
  // pushed, objects of frame 2 die and those of frames 1, 0 and -1 live on. The next push reuses
  // the number without confusion, as its old objects are dead.
  const int frame = static_cast<int>(frames_.size());
  for (Object& o : objects_)
    if (o.frame == frame) o.live = false;
  frames_.pop_back();
  return nullptr;
}

jclass FakeJni::findClass(const char* name) {
  if (enter(std::string("FindClass ") + name)) return nullptr;
  // The name must have slashes, as in JNI. Activity is not found this way; its class is reached
  // from an instance through GetObjectClass.
  if (name != intent_.name) {
    ADD_FAILURE() << "no class " << name;
    pending_ = true;  // NoClassDefFoundError
    return nullptr;
  }
  Object type{"Intent"};
  type.type = &intent_;
  return static_cast<jclass>(make(std::move(type)));
}

jclass FakeJni::objectClass(jobject object) {
  const Object& instance = use(object);
  enter("GetObjectClass " + instance.name);
  if (!instance.instanceOf) {
    ADD_FAILURE() << "the class of " << instance.name << " is not modelled";
    return nullptr;
  }
  const std::string& path = instance.instanceOf->name;
  // "android/app/Activity" gives "Activity", the short name used in the records.
  Object type{path.substr(path.rfind('/') + 1)};
  type.type = instance.instanceOf;
  return static_cast<jclass>(make(std::move(type)));
}

jmethodID FakeJni::methodId(jclass type, const char* name, const char* signature, bool isStatic) {
  // The handle is checked ahead of enter(), so a freed class is reported even when this call is
  // the one that throws.
  const Class* owner = use(type).type;
  if (enter(std::string(isStatic ? "GetStaticMethodID " : "GetMethodID ") + name + " " + signature)) return nullptr;
  if (!owner) {
    ADD_FAILURE() << "method looked up on an object that is not a class";
    return nullptr;
  }
  // The const_cast is there because jmethodID points to a non-const type; invoke() and call() cast
  // it back to a const Member.
  return reinterpret_cast<jmethodID>(const_cast<Member*>(find(owner->methods, name, signature, isStatic)));
}

jfieldID FakeJni::staticFieldId(jclass type, const char* name, const char* signature) {
  const Class* owner = use(type).type;
  if (enter(std::string("GetStaticFieldID ") + name + " " + signature)) return nullptr;
  if (!owner) {
    ADD_FAILURE() << "field looked up on an object that is not a class";
    return nullptr;
  }
  return reinterpret_cast<jfieldID>(const_cast<Member*>(find(owner->fields, name, signature, true)));
}

jobject FakeJni::staticObjectField(jclass type, jfieldID field) {
  use(type);
  const auto* member = reinterpret_cast<const Member*>(field);
  enter("GetStaticObjectField " + member->name);
  // Named after the field, as in "Intent.ACTION_SEND", and given no text, so GetStringUTFChars on
  // it fails the test.
  return make(Object{member->owner + "." + member->name});
}

jobject FakeJni::invoke(jobject receiver, jmethodID method, va_list args) {
  const Object& target = use(receiver);
  const auto* member = reinterpret_cast<const Member*>(method);
  // Constructors and static methods arrive with a class object, whose type is set; other calls
  // arrive with an instance, which has instanceOf.
  const Class* owner = target.type ? target.type : target.instanceOf;
  const bool owns = owner && std::any_of(owner->methods.begin(), owner->methods.end(),
                                         [&](const Member& m) { return &m == member; });
  EXPECT_TRUE(owns) << member->name << " called on " << target.name;
  std::string record = (member->name == "<init>" ? "new " + member->owner : target.name + "." + member->name) + "(";
  // Every argument of the modelled members is an object: "(Lpkg/A;Lpkg/B;)R".
  const std::string& signature = member->signature;
  // Starts after the bracket and jumps past each semicolon. For putExtra, i is 1, then 19, then
  // 37, where the closing bracket ends the loop; for "()V" it never runs. A primitive stops it,
  // because reading one as a jobject with va_arg would be undefined.
  for (size_t i = 1; signature[i] != ')'; i = signature.find(';', i) + 1) {
    if (signature[i] != 'L') {
      ADD_FAILURE() << "only object arguments are modelled: " << signature;
      break;
    }
    if (i > 1) record += ", ";
    record += use(va_arg(args, jobject)).name;
  }
  java_.push_back(record + ")");

  if (member->result.empty()) return nullptr;
  if (member->result == "package name") {
    // Widens byte by byte, which is right for ASCII names.
    const std::u16string text(packageName_.begin(), packageName_.end());
    Object name{quoted(text)};
    name.text = text;
    return make(std::move(name));
  }
  // "this" yields a new reference under the receiver's name, not the same handle, so each chained
  // setter takes up another place in the frame, as in Java.
  Object result{member->result == "this" ? target.name : member->result};
  result.instanceOf = &intent_;
  return make(std::move(result));
}

jobject FakeJni::newObject(jclass type, jmethodID method, va_list args) {
  const Object& owner = use(type);
  if (enter("NewObject " + owner.name)) return nullptr;
  Object made{instanceName(owner.name)};
  made.instanceOf = owner.type;
  // Run for its checks and its "new Intent()" record; a constructor's result is empty, so it
  // returns null and the object is made below.
  invoke(type, method, args);
  return make(std::move(made));
}

jobject FakeJni::call(const char* kind, jobject receiver, jmethodID method, va_list args) {
  const auto* member = reinterpret_cast<const Member*>(method);
  if (enter(std::string(kind) + " " + member->name)) return nullptr;
  const bool isStatic = std::string(kind).find("Static") != std::string::npos;
  EXPECT_EQ(member->isStatic, isStatic) << kind << " on " << member->name;
  // Void members must go through CallVoidMethod and members with a result must not, so a mismatch
  // either way fails the test.
  EXPECT_EQ(member->result.empty(), std::string(kind) == "CallVoidMethod") << kind << " on " << member->name;
  return invoke(receiver, method, args);
}

jstring FakeJni::newString(const jchar* units, jsize length) {
  if (enter("NewString")) return nullptr;
  // The length counts UTF-16 units, and the text need not end in a zero.
  const std::u16string text(units, units + length);
  strings_.push_back(text);
  Object made{quoted(text)};
  made.text = text;
  return static_cast<jstring>(make(std::move(made)));
}

const char* FakeJni::stringUtfChars(jstring text) {
  const Object& string = use(text);
  if (enter("GetStringUTFChars " + string.name)) return nullptr;
  if (!string.text) {
    ADD_FAILURE() << string.name << " is not a string";
    return nullptr;
  }
  // Kept in a deque, so the pointer stays valid when later calls add more strings.
  utfChars_.push_back(printable(*string.text));
  return utfChars_.back().c_str();
}

void FakeJni::releaseStringUtfChars(jstring text, const char* chars) {
  enter("ReleaseStringUTFChars " + use(text).name, true);
  // Compares addresses, not contents: an equal string from elsewhere does not pass.
  const bool handedOut = std::any_of(utfChars_.begin(), utfChars_.end(),
                                     [&](const std::string& s) { return s.c_str() == chars; });
  EXPECT_TRUE(handedOut) << "releasing characters JNI never handed out";
}

void FakeJni::deleteLocalRef(jobject object) {
  Object& target = use(object);
  enter("DeleteLocalRef " + target.name, true);
  if (target.frame < 0) ADD_FAILURE() << target.name << " is not a local reference";
  target.live = false;
}

}  // namespace testing_support
