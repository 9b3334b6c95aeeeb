# SPDX-License-Identifier: MIT
# The one reader of debian/salsa-ci.yml, for .ci/chroots: Salsa CI's standard include and the
# variables that choose the jobs, each set and no other, the switches 0 or 1. Prints NAME=VALUE
# lines, the build profiles comma-separated, or fails saying what is wrong.
#   /usr/bin/python3 .ci/salsa-ci.py
import sys

import yaml

PATH = "debian/salsa-ci.yml"
INCLUDE = "https://salsa.debian.org/salsa-ci-team/pipeline/raw/master/recipes/debian.yml"
SWITCHES = {"SALSA_CI_DISABLE_CROSSBUILD_ARM64", "SALSA_CI_ENABLE_BUILD_PACKAGE_PROFILES",
            "SALSA_CI_DISABLE_WRAP_AND_SORT", "SALSA_CI_LINTIAN_FAIL_WARNING",
            "SALSA_CI_DISABLE_VALIDATE_PACKAGE_CLEAN_UP"}

ci = yaml.safe_load(open(PATH))
found, include = ci.pop("variables", {}), ci.pop("include", None)
if ci or include != [INCLUDE]:
    sys.exit(f"{PATH}: Salsa CI's standard include and variables, nothing else")
wrong = sorted(found.keys() ^ (SWITCHES | {"BUILD_PROFILES", "SALSA_CI_WRAP_AND_SORT_ARGS"}))
wrong += sorted(name for name in SWITCHES if str(found.get(name)) not in ("0", "1"))
if wrong:
    sys.exit(f"{PATH}: variables not known here, left out, or switches not 0 or 1: {wrong}")
# Salsa CI builds the profiles in the arm64 cross build alone.
if int(found["SALSA_CI_DISABLE_CROSSBUILD_ARM64"]) and int(found["SALSA_CI_ENABLE_BUILD_PACKAGE_PROFILES"]):
    sys.exit(f"{PATH}: BUILD_PROFILES without the arm64 cross build")
found["BUILD_PROFILES"] = ",".join(str(found["BUILD_PROFILES"]).replace(",", " ").split())
print("\n".join(f"{name}={value}" for name, value in found.items()))
