/*
 * Turns a Recording into a compact string of bytes and back. encode() writes the fields into a
 * body, packs it with zlib and puts a header in front; decode() checks the header, unpacks the
 * body and parses it. Nothing in the body names a field, so writeBody and readBody must go through
 * the same fields in the same order. Controls, frame lengths and poses are kept as differences, so
 * both sides must also carry the same reference values along. Bad data in the body throws Damaged,
 * which decode() turns into an error text.
 */
#include "replay/RecordingFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/engine/AtomicFile.h"

namespace replay {
namespace {

constexpr char kMark[8] = {'G', 'D', 'R', 'E', 'P', 'L', 'A', 'Y'};
// The mark has no closing zero, so it counts 8 bytes; 4 of format and 4 of unpacked body size make
// the header 16.
constexpr size_t kHeaderSize = sizeof kMark + 8;
// Beyond an hour of racing at over 250 frames a second; a count or size above
// these is damage, not a long race, and would only cost memory.
constexpr uint32_t kMaxBody = 64u << 20;
constexpr uint64_t kMaxCount = 1u << 20;
constexpr uint64_t kMaxText = 4096;
// Positions are rounded to whole centimetres: 1.234 m is kept as 123.
constexpr float kCentimetres = 100.f;
// A quaternion's parts, -1 to 1, become whole numbers from -32767 to 32767.
constexpr float kRotationUnits = 32767.f;

// Both sets of bits go into the file as they are, so giving one another value changes the format.
enum FrameChange : uint8_t { kLength = 1, kControls = 2, kActions = 4 };
enum ControlBit : uint8_t { kHandbrake = 1, kPitchUp = 2, kPitchDown = 4, kAutopilot = 8 };

class Writer {
 public:
  void byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  // Lowest byte first, whatever the machine's own order: fixed(0x1234, 2) gives 0x34, 0x12.
  void fixed(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC,
  // 0x02.
  void varint(uint64_t value) {
    while (value >= 0x80) {
      byte(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    byte(static_cast<uint8_t>(value));
  }
  // Folds the sign into the lowest bit, so small numbers of either sign stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3.
  void signedVarint(int64_t value) { varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63)); }
  // Keeps the float's exact bits, so it reads back without rounding.
  void real(float value) { fixed(std::bit_cast<uint32_t>(value), 4); }
  void text(const std::string& value) {
    varint(value.size());
    out_ += value;
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// Reading past the end or finding a value no writer makes stops the decode.
struct Damaged {
  std::string what;
};

class Reader {
 public:
  // Only a reference is kept: the string has to outlive the reader.
  explicit Reader(const std::string& in) : in_(in) {}
  uint8_t byte() {
    if (at_ >= in_.size()) throw Damaged{"it ends too soon"};
    return static_cast<uint8_t>(in_[at_++]);
  }
  uint64_t fixed(int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(byte()) << (8 * i);
    return value;
  }
  uint64_t varint() {
    uint64_t value = 0;
    // Ten bytes, at shifts 0 to 63, are enough for 64 bits; if the tenth still says more follow,
    // the number is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      value |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return value;
    }
    throw Damaged{"a number runs on too long"};
  }
  // Bounds a count before the caller sizes anything by it, so a damaged one cannot ask for huge
  // amounts of memory.
  uint64_t count(uint64_t most, const char* what) {
    const uint64_t n = varint();
    if (n > most) throw Damaged{std::string("it claims too many ") + what};
    return n;
  }
  int64_t signedVarint() {
    const uint64_t v = varint();
    // Undoes the fold of the sign: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  int32_t whole() {
    const int64_t v = signedVarint();
    if (v < INT32_MIN || v > INT32_MAX) throw Damaged{"a number is out of range"};
    return static_cast<int32_t>(v);
  }
  float real() { return std::bit_cast<float>(static_cast<uint32_t>(fixed(4))); }
  std::string text() {
    const uint64_t size = count(kMaxText, "letters in a name");
    // at_ does not pass the end, so this subtraction cannot wrap.
    if (in_.size() - at_ < size) throw Damaged{"it ends too soon"};
    std::string value = in_.substr(at_, size);
    at_ += size;
    return value;
  }
  bool done() const { return at_ == in_.size(); }

 private:
  const std::string& in_;
  size_t at_ = 0;
};

void writeNamed(Writer& w, const std::vector<std::pair<std::string, int32_t>>& values) {
  w.varint(values.size());
  for (const auto& [name, value] : values) {
    w.text(name);
    w.signedVarint(value);
  }
}

std::vector<std::pair<std::string, int32_t>> readNamed(Reader& r) {
  std::vector<std::pair<std::string, int32_t>> values(r.count(kMaxText, "named values"));
  for (auto& [name, value] : values) {
    name = r.text();
    value = r.whole();
  }
  return values;
}

// A frame the autopilot drove keeps no controls of its own; the first controls
// are kept whole. An amount is kept as the bits that differ from the one
// before: analog steering moves a little from frame to frame, and the bits
// that stay (sign, exponent, the top of the mantissa) become zeros for zlib.
void writeAmount(Writer& w, float amount, float before) {
  // XOR undoes itself, so readAmount gets the exact float back from the same `before`. An
  // unchanged amount gives four zero bytes.
  w.fixed(std::bit_cast<uint32_t>(amount) ^ std::bit_cast<uint32_t>(before), 4);
}

// The byte of flags is written in every case; the amounts are left out after an autopilot's frame
// unless `whole` asks for them, as it does for the first controls, the reference for the frames
// that follow.
void writeControls(Writer& w, const CarControls& c, const CarControls& before, bool whole = false) {
  w.byte((c.handbrake ? kHandbrake : 0) | (c.pitchUp ? kPitchUp : 0) | (c.pitchDown ? kPitchDown : 0) |
         (c.autopilot ? kAutopilot : 0));
  if (c.autopilot && !whole) return;
  writeAmount(w, c.throttle, before.throttle);
  writeAmount(w, c.brake, before.brake);
  writeAmount(w, c.steering, before.steering);
}

float readAmount(Reader& r, float before) {
  const float amount = std::bit_cast<float>(static_cast<uint32_t>(r.fixed(4)) ^ std::bit_cast<uint32_t>(before));
  // Put as a negated test so that NaN, which fails every such comparison, is refused too.
  if (!(amount >= -1.f && amount <= 1.f)) throw Damaged{"a control is out of its range"};
  return amount;
}

CarControls readControls(Reader& r, const CarControls& before, bool whole = false) {
  const uint8_t bits = r.byte();
  if (bits & ~(kHandbrake | kPitchUp | kPitchDown | kAutopilot)) throw Damaged{"a frame's controls are unknown"};
  CarControls c;
  c.handbrake = bits & kHandbrake;
  c.pitchUp = bits & kPitchUp;
  c.pitchDown = bits & kPitchDown;
  c.autopilot = bits & kAutopilot;
  // Must match the early return in writeControls, or the reader would take the following bytes for
  // amounts. The amounts stay 0.
  if (c.autopilot && !whole) return c;
  c.throttle = readAmount(r, before.throttle);
  c.brake = readAmount(r, before.brake);
  c.steering = readAmount(r, before.steering);
  return c;
}

// A frame with the length and controls of the one before and no actions is only counted. After the
// total come, again and again, the run of such frames, a change byte and the changed parts. Frames
// A A B B B are kept as 5, run 0, A, run 1, B, run 2.
void writeFrames(Writer& w, const Recording& recording) {
  w.varint(recording.frames.size());
  // The reader starts from the same references: all-zero bits are the double 0.0, and the controls
  // are the first ones.
  uint64_t lastLength = 0;
  CarControls lastControls = recording.firstControls;
  CarControls lastAmounts = recording.firstControls;
  uint64_t run = 0;
  for (const RecordedFrame& frame : recording.frames) {
    // Lengths are compared and stored as bits, so a replay gets exactly the same double.
    const uint64_t length = std::bit_cast<uint64_t>(frame.length);
    const uint8_t change = (length != lastLength ? kLength : 0) | (frame.controls != lastControls ? kControls : 0) |
                           (frame.actions.empty() ? 0 : kActions);
    if (change == 0) {
      ++run;
      continue;
    }
    w.varint(run);
    run = 0;
    w.byte(change);
    if (change & kLength) w.fixed(length ^ lastLength, 8);
    // An autopilot's frame keeps no amounts, so the last kept ones stay the reference.
    if (change & kControls) writeControls(w, frame.controls, lastAmounts);
    if (change & kActions) {
      w.varint(frame.actions.size());
      for (RaceAction action : frame.actions) w.byte(static_cast<uint8_t>(action));
    }
    lastLength = length;
    lastControls = frame.controls;
    if (!frame.controls.autopilot) lastAmounts = frame.controls;
  }
  // A run at the end has no changed frame after it; the reader knows from the total that it is
  // finished.
  if (run > 0) w.varint(run);
}

std::vector<RecordedFrame> readFrames(Reader& r, const CarControls& firstControls) {
  const uint64_t total = r.count(kMaxCount, "frames");
  std::vector<RecordedFrame> frames;
  frames.reserve(total);
  // `last` is what a run copies. Its actions are kept empty, so repeated frames carry none.
  RecordedFrame last{0.0, {}, firstControls};
  CarControls lastAmounts = firstControls;
  while (frames.size() < total) {
    const uint64_t run = r.varint();
    // Checked against the frames still due before the insert, so a damaged run cannot grow the
    // vector past the total.
    if (run > total - frames.size()) throw Damaged{"a run of frames runs past the last frame"};
    frames.insert(frames.end(), run, last);
    if (frames.size() == total) break;
    const uint8_t change = r.byte();
    // The writer puts an unchanged frame into a run, so a change byte of 0 is damage as well.
    if (change == 0 || (change & ~(kLength | kControls | kActions))) throw Damaged{"a frame's changes are unknown"};
    RecordedFrame frame{last.length, {}, last.controls};
    if (change & kLength) frame.length = std::bit_cast<double>(r.fixed(8) ^ std::bit_cast<uint64_t>(last.length));
    if (!std::isfinite(frame.length) || frame.length < 0.0) throw Damaged{"a frame's length is impossible"};
    if (change & kControls) frame.controls = readControls(r, lastAmounts);
    // Follows the writer's rule step for step; a different reference here would garble the amounts
    // of later frames.
    if (!frame.controls.autopilot) lastAmounts = frame.controls;
    if (change & kActions) {
      frame.actions.resize(r.count(64, "actions in one frame"));
      for (RaceAction& action : frame.actions) {
        const uint8_t code = r.byte();
        if (code >= kRaceActionCount) throw Damaged{"a frame holds an unknown action"};
        action = static_cast<RaceAction>(code);
      }
    }
    frames.push_back(frame);
    last = std::move(frame);
    last.actions.clear();
  }
  return frames;
}

glm::ivec3 centimetres(const glm::vec3& p) { return glm::ivec3(glm::round(p * kCentimetres)); }
glm::ivec4 rotationUnits(const glm::quat& q) { return glm::ivec4(glm::round(glm::vec4(q.x, q.y, q.z, q.w) * kRotationUnits)); }

void writePoses(Writer& w, const PoseTrack& track) {
  w.varint(track.poses().size());
  // Starting from zero keeps the first pose whole.
  glm::ivec3 lastPlace(0);
  glm::ivec4 lastTurn(0);
  for (const Pose& pose : track.poses()) {
    const glm::ivec3 place = centimetres(pose.position);
    const glm::ivec4 turn = rotationUnits(pose.rotation);
    // The differences are between rounded numbers, not the floats, so rounding errors do not add
    // up along the track. Widening to 64 bits first keeps the subtraction from overflowing.
    for (int i = 0; i < 3; ++i) w.signedVarint(int64_t(place[i]) - lastPlace[i]);
    for (int i = 0; i < 4; ++i) w.signedVarint(int64_t(turn[i]) - lastTurn[i]);
    lastPlace = place;
    lastTurn = turn;
  }
}

// The next of a run of whole numbers kept as steps from the one before: a
// damaged file's steps can add up past any number the writer had.
int32_t stepFrom(int32_t before, Reader& r) {
  const int64_t next = int64_t(before) + r.whole();
  if (next < INT32_MIN || next > INT32_MAX) throw Damaged{"a pose is out of range"};
  return static_cast<int32_t>(next);
}

PoseTrack readPoses(Reader& r) {
  const uint64_t count = r.count(kMaxCount, "poses");
  PoseTrack track;
  glm::ivec3 place(0);
  glm::ivec4 turn(0);
  for (uint64_t n = 0; n < count; ++n) {
    for (int i = 0; i < 3; ++i) place[i] = stepFrom(place[i], r);
    for (int i = 0; i < 4; ++i) turn[i] = stepFrom(turn[i], r);
    // glm's quaternion constructor takes w first, while the stored order is x, y, z, w.
    const glm::quat rotation(turn.w / kRotationUnits, turn.x / kRotationUnits, turn.y / kRotationUnits,
                             turn.z / kRotationUnits);
    const float size = glm::length(rotation);
    // Rounding leaves the length slightly off 1, which the division below mends. A length far from
    // 1 is damage, and refusing it also rules out dividing by zero.
    if (!(size > 0.5f && size < 1.5f)) throw Damaged{"a pose's rotation is no rotation"};
    track.add({glm::vec3(place) / kCentimetres, rotation / size});
  }
  return track;
}

std::string writeBody(const Recording& rec) {
  Writer w;
  w.text(rec.gameVersion);
  const RaceStart& s = rec.start;
  w.signedVarint(s.level);
  w.signedVarint(s.vehicle);
  w.fixed(s.levelHash, 8);
  for (uint64_t word : s.random) w.fixed(word, 8);
  w.fixed(std::bit_cast<uint64_t>(s.stepRemainder), 8);
  w.real(s.timeScale);
  w.byte(s.catchUp ? 1 : 0);
  w.signedVarint(s.maxStepsPerFrame);
  writeNamed(w, s.classWide);
  writeNamed(w, s.preferences);
  w.varint(rec.cars.size());
  for (const std::string& car : rec.cars) w.text(car);
  // Measured against controls of zero, whose bits are all zero, so the amounts go in as they are.
  writeControls(w, rec.firstControls, {}, true);
  writeFrames(w, rec);
  w.fixed(rec.end.bodyHash, 8);
  w.signedVarint(rec.end.bodies);
  w.signedVarint(rec.end.steps);
  w.real(rec.end.raceSeconds);
  w.byte(static_cast<uint8_t>(rec.end.outcome));
  w.byte(rec.end.left ? 1 : 0);
  writePoses(w, rec.poses);
  return std::move(w.bytes());
}

Recording readBody(const std::string& body) {
  Reader r(body);
  Recording rec;
  rec.gameVersion = r.text();
  RaceStart& s = rec.start;
  s.level = r.whole();
  s.vehicle = r.whole();
  s.levelHash = r.fixed(8);
  for (uint64_t& word : s.random) word = r.fixed(8);
  s.stepRemainder = std::bit_cast<double>(r.fixed(8));
  s.timeScale = r.real();
  s.catchUp = r.byte() != 0;
  s.maxStepsPerFrame = r.whole();
  // The negated tests refuse NaN too. The remainder is accepted from 0 up to, but not including,
  // 1.
  if (!(s.stepRemainder >= 0.0 && s.stepRemainder < 1.0) || !(s.timeScale >= 0.f && s.timeScale <= 100.f))
    throw Damaged{"its start time is impossible"};
  s.classWide = readNamed(r);
  s.preferences = readNamed(r);
  rec.cars.resize(r.count(64, "cars"));
  for (std::string& car : rec.cars) car = r.text();
  rec.firstControls = readControls(r, {}, true);
  rec.frames = readFrames(r, rec.firstControls);
  rec.end.bodyHash = r.fixed(8);
  rec.end.bodies = r.whole();
  rec.end.steps = r.whole();
  rec.end.raceSeconds = r.real();
  const uint8_t outcome = r.byte();
  // Relies on Lost being the last outcome; one added after it would be refused here.
  if (outcome > static_cast<uint8_t>(RaceOutcome::Lost)) throw Damaged{"its race ends in no known way"};
  rec.end.outcome = static_cast<RaceOutcome>(outcome);
  rec.end.left = r.byte() != 0;
  rec.poses = readPoses(r);
  if (!r.done()) throw Damaged{"it holds more than one recording"};
  if (s.level < 1 || rec.end.steps < 0 || rec.end.bodies < 0) throw Damaged{"its race is impossible"};
  return rec;
}

}  // namespace

std::string RecordingFile::encode(const Recording& recording) {
  const std::string body = writeBody(recording);
  // compressBound gives the worst case, as packing can make small data larger. compress2 then sets
  // packedSize to the length used, and the resize cuts the rest off.
  uLongf packedSize = compressBound(body.size());
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.data()),
            body.size(), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  Writer header;
  header.bytes().append(kMark, sizeof kMark);
  header.fixed(kFormat, 4);
  // The size before packing is kept so that decode() can make its buffer before it unpacks.
  header.fixed(body.size(), 4);
  return header.bytes() + packed;
}

std::optional<Recording> RecordingFile::decode(const std::string& bytes, std::string& error) {
  // The size is tested first, so memcmp stays inside the string and the header reads below, which
  // stand outside the try, cannot throw.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMark, sizeof kMark) != 0) {
    error = "it is not a race recording";
    return std::nullopt;
  }
  Reader header(bytes);
  for (size_t i = 0; i < sizeof kMark; ++i) header.byte();
  const uint64_t format = header.fixed(4);
  const uint64_t bodySize = header.fixed(4);
  if (format != kFormat) {
    error = "its format " + std::to_string(format) + " is not this game's (" + std::to_string(kFormat) + ")";
    return std::nullopt;
  }
  // Comes before the buffer is made, so a damaged header can claim 64 MiB at most.
  if (bodySize > kMaxBody) {
    error = "it claims to be larger than any race";
    return std::nullopt;
  }
  std::string body(bodySize, '\0');
  uLongf unpacked = bodySize;
  uLong packedSize = bytes.size() - kHeaderSize;
  const int status = uncompress2(reinterpret_cast<Bytef*>(body.data()), &unpacked,
                                 reinterpret_cast<const Bytef*>(bytes.data() + kHeaderSize), &packedSize);
  // uncompress2 sets both sizes to what it wrote and what it consumed. Requiring exact matches
  // refuses a body shorter than promised and also extra bytes after the packed data.
  if (status != Z_OK || unpacked != bodySize || packedSize != bytes.size() - kHeaderSize) {
    error = "it is damaged or cut short";
    return std::nullopt;
  }
  try {
    return readBody(body);
  } catch (const Damaged& damage) {
    error = "it is damaged (" + damage.what + ")";
    return std::nullopt;
  }
}

std::string RecordingFile::save(const std::filesystem::path& file, const Recording& recording) {
  return engine::atomic_file::write(file, encode(recording));
}

std::optional<Recording> RecordingFile::load(const std::filesystem::path& file, std::string& error) {
  error.clear();
  std::error_code missing;
  // A missing file gives no recording and an empty error, which tells it apart from one that fails
  // to read. symlink_status does not follow links, so a link to nothing counts as present and goes
  // on to the read.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing))) return std::nullopt;
  std::string bytes;
  error = engine::atomic_file::read(file, bytes);
  if (!error.empty()) return std::nullopt;
  return decode(bytes, error);
}

}  // namespace replay
