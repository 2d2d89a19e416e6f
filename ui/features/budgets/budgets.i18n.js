// The texts of Budgets, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  'Monthly budget for {category}': { lg: 'Embalirira ya buli mwezi eya {category}', sw: 'Bajeti ya kila mwezi ya {category}' },
  'Set a monthly limit for each kind of spending. Leave 0 for no limit.': {
    lg: "Teekawo ekkomo lya buli mwezi ku buli kika ky'ensaasaanya. Leka 0 bw'oba toyagala kkomo.",
    sw: 'Weka kikomo cha kila mwezi kwa kila aina ya matumizi. Acha 0 ikiwa hutaki kikomo.',
  },
  'Spent of your budgets': { lg: 'Ebisaasaanyiziddwa ku mbalirira zo', sw: 'Kilichotumika kwenye bajeti zako' },
  'No limit': { lg: 'Tewali kkomo', sw: 'Hakuna kikomo' },
  'Budget saved': { lg: 'Embalirira eterekeddwa', sw: 'Bajeti imehifadhiwa' },
  'Over by {amount}': { lg: 'Esukkiddwako {amount}', sw: 'Imezidi kwa {amount}' },
  '{spent} spent · {left} left': { lg: '{spent} ezisaasaanyiziddwa · {left} ezisigadde', sw: '{spent} zimetumika · {left} zimebaki' },
  '{spent} spent · no limit': { lg: '{spent} ezisaasaanyiziddwa · tewali kkomo', sw: '{spent} zimetumika · hakuna kikomo' },
  '{over} over the {budget} set for {month}': {
    lg: '{over} okusukka ku {budget} ezaateekebwawo mu {month}',
    sw: '{over} zaidi ya {budget} zilizowekwa kwa {month}',
  },
  '{left} left of {budget} for {month}': {
    lg: '{left} ezisigadde ku {budget} eza {month}',
    sw: '{left} zimebaki kati ya {budget} za {month}',
  },
});
