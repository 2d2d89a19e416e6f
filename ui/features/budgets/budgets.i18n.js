// The texts of Budgets, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  'Set a monthly limit for each kind of spending. Leave 0 for no limit.': {
    lg: "Teekawo ekkomo lya buli mwezi ku buli kika ky'ensaasaanya. Leka 0 bw'oba toyagala kkomo.",
    sw: 'Weka kikomo cha kila mwezi kwa kila aina ya matumizi. Acha 0 ikiwa hutaki kikomo.',
  },
  'Spent of your budgets': { lg: 'Ebisaasaanyiziddwa ku mbalirira zo', sw: 'Kilichotumika kwenye bajeti zako' },
  'No limit': { lg: 'Tewali kkomo', sw: 'Hakuna kikomo' },
  'Budget saved': { lg: 'Embalirira eterekeddwa', sw: 'Bajeti imehifadhiwa' },
});
