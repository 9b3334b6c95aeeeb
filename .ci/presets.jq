# SPDX-License-Identifier: MIT
# Each flags variable that more than one configure preset sets, with the presets that set it.
[.configurePresets[] | .name as $preset | .cacheVariables // {} | keys[] | select(test("FLAGS")) | {variable: ., $preset}]
| group_by(.variable)[] | select(length > 1)
| "\(.[0].variable) is set by \(map(.preset) | join(" and "))"
