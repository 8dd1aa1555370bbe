#!/usr/bin/python3
"""The animations --render --animate writes, read back by Pillow, a reader of its own:
every frame of each GIF and APNG must be, pixel for pixel, the still picture that
--render draws of the same design at that frame's steps; with --morph=N, every frame
N + 1 after a step's is the next step's still, and the frames between differ from both.

Usage: animation_test.py TARVELINA DESIGNS_FOLDER
"""
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

tarvelina, designs = sys.argv[1], sys.argv[2]

# design, size (None: the design's), extension, pace in milliseconds, frames between steps
CASES = [
    ("build-koch-5", None, "gif", 500, 0),
    ("build-koch-5", None, "png", 500, 0),
    ("build-bent3-6", "301x207", "gif", 120, 0),
    ("build-bent3-6", "301x207", "apng", 120, 0),
    ("build-levy-8", None, "png", 40, 0),
    ("build-koch-5", None, "png", 40, 3),
    ("build-bent3-6", "301x207", "gif", 20, 1),
]
failures = []


def render(design, out, size, *more):
    args = [tarvelina, "--render", design, "-o", out, *more]
    if size:
        args += ["--size", size]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{' '.join(args)}: status {run.returncode}: {run.stderr}")


def check(folder, name, size, extension, pace, between):
    source = os.path.join(designs, name + ".tarvelina")
    with open(source, encoding="utf-8") as f:
        design = json.load(f)
    steps = design["steps"]
    animation = os.path.join(folder, f"{name}.{extension}")
    render(source, animation, size, "--animate", f"--pace={pace}", *([f"--morph={between}"] if between else []))
    case = f"{name} {size or ''} .{extension}" + (f" --morph={between}" if between else "")
    with open(animation, "rb") as f:
        head = f.read(40)
    # A black-and-white design is stored at 1 bit a pixel: GIF's colour table of two
    # entries, PNG's grey of depth 1.
    if extension == "gif" and (head[10] & 0x87) != 0x80:
        failures.append(f"{case}: the colour table is not of 2 entries")
    if extension != "gif" and (head[24], head[25]) != (1, 0):
        failures.append(f"{case}: not 1-bit grey")
    picture = Image.open(animation)
    if picture.n_frames != steps * (between + 1) + 1:
        failures.append(f"{case}: {picture.n_frames} frames for {steps} steps")
        return
    if picture.info.get("loop") != 0:
        failures.append(f"{case}: does not loop for ever")
    for step in range(steps + 1):
        design["steps"] = step
        still_design = os.path.join(folder, f"{name}-{step}.tarvelina")
        with open(still_design, "w", encoding="utf-8") as f:
            json.dump(design, f)
        still = os.path.join(folder, f"{name}-{step}.bmp")
        render(still_design, still, size)
        expected = Image.open(still).convert("RGB")
        for part in range(between + 1 if step < steps else 1):
            index = step * (between + 1) + part
            picture.seek(index)
            if round(picture.info.get("duration", 0)) != round(pace, -1 if extension == "gif" else 0):
                failures.append(f"{case}: frame {index} shows {picture.info.get('duration')} ms")
            frame = picture.convert("RGB")
            if frame.size != expected.size:
                failures.append(f"{case}: frame {index} is {frame.size}, the still {expected.size}")
                break
            differing = ImageChops.difference(frame, expected).getbbox()
            if part == 0 and differing is not None:
                failures.append(f"{case}: frame {index} differs from step {step}'s still within {differing}")
            if part > 0 and differing is None:
                failures.append(f"{case}: frame {index}, between steps {step} and {step + 1}, is step {step}'s still")
    print(f"{case}: {picture.n_frames} frames, {os.path.getsize(animation)} bytes")


with tempfile.TemporaryDirectory() as folder:
    for case in CASES:
        check(folder, *case)
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
