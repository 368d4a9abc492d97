#!/usr/bin/env python3
"""scripts/check-layers passes on a copy of the tree and fails on the same copy with one bad include."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]

# (file that gets the include, the include, the room that may not use it)
PLANTS = [
    ("platform/engine/system/log.h", "src/frame/container/dependency_manager.h",
     "platform/engine/system may not use src/frame"),
    ("platform/sdk/device/device.h", "platform/engine/backend/sdl/window_backend.h",
     "platform/sdk may not use platform/engine/backend"),
    ("src/frame/navigation/navigator.h", "src/landing/public/i_landing_view.h",
     "src/frame may not use src/landing/public"),
    ("src/board/core/brush_type.h", "src/board/public/i_slate_view.h",
     "src/board/core may not use src/board/public"),
    ("src/landing/projects/record/project_data.h", "app/boot/tabula_boot.h",
     "src/landing/projects/record may not use app/boot"),
]


def check(root):
    return subprocess.run([sys.executable, str(root / "scripts" / "check-layers"), "--root", str(root)],
                          capture_output=True, text=True)


def copy_tree(target):
    shutil.copytree(ROOT / "scripts", target / "scripts")
    for top in ("src", "app", "platform"):
        shutil.copytree(ROOT / top, target / top, ignore=shutil.ignore_patterns("*.txt", "*.cmake"))


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        tree = pathlib.Path(scratch)
        copy_tree(tree)
        clean = check(tree)
        if clean.returncode != 0:
            failures.append(f"the unchanged tree fails:\n{clean.stderr}")
        for name, include, rule in PLANTS:
            planted = tree / name
            original = planted.read_text()
            planted.write_text(original + f'#include "{include}"\n')
            result = check(tree)
            planted.write_text(original)
            if result.returncode != 1 or f"{name}:" not in result.stderr or rule not in result.stderr:
                failures.append(f"{include} planted in {name}: exit {result.returncode}\n{result.stderr}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
